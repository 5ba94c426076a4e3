// The built program started on a display before its window manager, as a session that starts
// the program at login can do: the first window it shows must still come up, mapped and
// managed, once the manager runs.
#include <filesystem>
#include <ostream>
#include <thread>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "core/EngineBinding.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDesktop.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct FirstWindowCase {
    const char* what;
    bool noticesDue;
    bool decryptFile;  // started with /DECRYPT and a file
    const char* caption;
};

std::ostream& operator<<(std::ostream& os, const FirstWindowCase& c) { return os << c.what; }

// What an X tool prints on the display.
QString toolOutput(const std::string& display, const QString& tool, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(display));
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The program's own window of that caption ("0x..."), or empty while there is none.
QString windowCalled(const std::string& display, const QString& caption)
{
    const QRegularExpression line("^\\s*(0x[0-9a-f]+) \"" + QRegularExpression::escape(caption) +
                                      "\": \\(\"pelora-quarda\"",
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(toolOutput(display, "xwininfo", {"-root", "-tree"}));
    return match.hasMatch() ? match.captured(1) : QString();
}

// How the window stands: mapped or not, in the manager's normal state or not, in its list.
struct WindowState {
    bool viewable = false;
    bool normal = false;
    bool listed = false;
    bool shown() const { return viewable && normal && listed; }
};

std::ostream& operator<<(std::ostream& os, const WindowState& s)
{
    return os << (s.viewable ? "viewable" : "unmapped") << (s.normal ? ", normal" : ", no WM_STATE")
              << (s.listed ? ", managed" : ", not managed");
}

WindowState stateOf(const std::string& display, const QString& window)
{
    WindowState state;
    state.viewable = toolOutput(display, "xwininfo", {"-id", window}).contains("IsViewable");
    state.normal = toolOutput(display, "xprop", {"-id", window, "WM_STATE"}).contains("window state: Normal");
    const qulonglong id = window.toULongLong(nullptr, 16);
    for (const QString& row : toolOutput(display, "wmctrl", {"-l"}).split('\n')) {
        if (row.section(' ', 0, 0).toULongLong(nullptr, 16) == id && id != 0) state.listed = true;
    }
    return state;
}

class LateWindowManagerTest : public TemporaryHomeTest, public ::testing::WithParamInterface<FirstWindowCase> {
protected:
    void SetUp() override
    {
        program_ = QString::fromStdString(programDirectory() + "/pelora-quarda");
        if (!fs::exists(program_.toStdString())) GTEST_SKIP() << "the program is not built";
        for (const char* tool : {"xwininfo", "xprop"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
        }
        if (!Is128BitEngineInstalled() || !Is25BitEngineInstalled())
            GTEST_SKIP() << "the engines of this build are not built";
        WriteSetting(quarda::settings::kUseSounds, false);
    }

    // Starts the program on a fresh display, the manager delay later, and waits for the window
    // of caption to be shown; how it stands at the end comes back.
    WindowState firstWindow(const QStringList& arguments, std::chrono::milliseconds delay, const QString& caption)
    {
        VirtualDesktop desktop(VirtualDesktop::Manager::Later);
        if (!desktop.ready()) {
            skipped_ = desktop.why();
            return {};
        }
        const std::string& display = desktop.display();
        QProcess program;  // ended with this scope
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(program_, arguments);
        EXPECT_TRUE(program.waitForStarted(5000));
        std::this_thread::sleep_for(delay);
        EXPECT_TRUE(desktop.startWindowManager()) << desktop.why();
        QString window;
        WindowState state;
        for (int i = 0; i < 60 && !state.shown(); ++i) {
            std::this_thread::sleep_for(100ms);
            if (window.isEmpty()) window = windowCalled(display, caption);
            if (!window.isEmpty()) state = stateOf(display, window);
        }
        EXPECT_FALSE(window.isEmpty()) << "no window \"" << caption.toStdString() << "\" was made";
        EXPECT_EQ(program.state(), QProcess::Running) << "the program ended";
        return state;
    }

    QString program_;
    std::string skipped_;  // why, when no desktop came up
};

TEST_P(LateWindowManagerTest, FirstWindowIsMappedAndManagedOnceTheManagerRuns)
{
    const FirstWindowCase c = GetParam();
    WriteSetting(quarda::settings::kWarned25, !c.noticesDue);
    WriteSetting(quarda::settings::kWarned128, !c.noticesDue);
    QStringList arguments;
    if (c.decryptFile) {
        const std::string encrypted = file("letter.txt.Quarda128");
        writeFile(encrypted, "not really encrypted");
        arguments << "/DECRYPT" << QString::fromStdString(encrypted);
    }
    // The manager comes while the program is still starting, at moments that straddle the
    // showing of its first window: a window shown meanwhile must not be lost to it.
    for (const auto delay : {0ms, 25ms, 50ms, 100ms, 200ms}) {
        const WindowState state = firstWindow(arguments, delay, c.caption);
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
        EXPECT_TRUE(state.shown()) << "\"" << c.caption << "\" with the manager " << delay.count()
                                   << " ms after the program: " << state;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LateWindowManagerTest,
                         ::testing::Values(FirstWindowCase{"MainWindow", false, false, "Pelora.Quarda"},
                                           FirstWindowCase{"ExportNotice", true, false, "Security Warning"},
                                           FirstWindowCase{"SingleFileDecryption", false, true, "Decrypt File"}),
                         [](const ::testing::TestParamInfo<FirstWindowCase>& row) { return row.param.what; });

}  // namespace
}  // namespace quarda::test
