// Start-up paths that end the program: each runs in a child process, which reports on standard
// error what it saw, in order.
#include <iostream>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ProgramBody.h"
#include "app/MainWindow.h"
#include "app/ProgressWindow.h"
#include "app/ExportNoticeDialog.h"
#include "core/Settings.h"
#include "platform/RegistryStore.h"
#include "platform/shell/ImageList.h"
#include "platform/ScriptedDialogs.h"

namespace quarda::test {
namespace {

using platform::ScopedDialogs;
using platform::ScriptedDialogs;

// What a person does with each window at start: acknowledges a notice (or leaves with Exit
// when told to), closes a single-file dialog unused, closes the main window once it is up.
void answer(QWidget* w, bool exitAtNotice)
{
    std::cerr << "[" << w->objectName().toStdString();
    if (auto* notice = dynamic_cast<Twarningfrm*>(w))
        std::cerr << (notice->notice128Shown() ? ":128" : "") << (notice->notice25Shown() ? ":25" : "");
    if (auto* label = w->findChild<QLabel*>("lblFileName"))
        std::cerr << ":" << QFileInfo(label->text()).fileName().toStdString();
    std::cerr << (Processfrm ? ":progress-ready" : ":no-progress") << "]" << std::endl;
    if (dynamic_cast<Twarningfrm*>(w)) {
        clickChild(w, exitAtNotice ? "BitBtn2" : "BitBtn1");
    } else {
        w->close();
    }
}

// Standard error holding exactly these reports, in this order; lines of others (the sound
// library, say) do not start with '[' and may come between.
std::string reportsAre(std::initializer_list<std::string> reports)
{
    const std::string other = "([^[][^\n]*)?\n";
    std::string pattern = "^(" + other + ")*";
    for (const std::string& r : reports) {
        std::string escaped;
        for (char c : r) {
            if (std::string("[]().*+?^$|{}\\").find(c) != std::string::npos) escaped += '\\';
            escaped += c;
        }
        pattern += escaped + "\n(" + other + ")*";
    }
    return pattern + "$";
}

class StartupTest : public TemporaryHomeTest {
protected:
    // Runs the program body as the program does, with the given command line.
    [[noreturn]] void runProgram(const QStringList& arguments, bool exitAtNotice = false)
    {
        ScriptedDialogs dialogs;
        ScopedDialogs installed(dialogs);
        ModalWatcher watcher([exitAtNotice](QWidget* w) { answer(w, exitAtNotice); });
        QTimer mainUp;
        QObject::connect(&mainUp, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "QuardaMain" && w->isVisible() && !QApplication::activeModalWidget()) {
                    std::cerr << "[main shown]" << std::endl;
                    w->close();
                }
        });
        mainUp.start(5);
        const int code = runQuarda(*qApp, arguments);
        std::cerr << "[loop ended]" << std::endl;
        std::exit(code == 0 ? 3 : 4);  // 3: the program went all the way through
    }
    std::string existing() const
    {
        const std::string path = file("report with blanks.txt");
        writeFile(path, "plain");
        return path;
    }
};

TEST_F(StartupTest, SwitchInAnyCaseWithAnExistingFileOpensOnlyTheSingleFileDialog)
{
    struct Case {
        const char* option;
        const char* dialog;
    };
    const Case cases[] = {{"/DECRYPT", "DecryptExpressfrm"},
                          {"/decrypt", "DecryptExpressfrm"},
                          {"/DeCrYpT", "DecryptExpressfrm"},
                          {"/ENCRYPT", "EncryptExpressfrm"},
                          {"/encrypt", "EncryptExpressfrm"}};
    for (const Case& c : cases) {
        EngineFolder engines(true, true);
        platform::RegistryStore(kSettingsKey).writeString("", "25Warned", "1");
        platform::RegistryStore(kSettingsKey).writeString("", "128Warned", "1");
        const std::string path = existing();
        const std::string expected = reportsAre(
            {std::string("[") + c.dialog + ":report with blanks.txt:progress-ready]"});
        EXPECT_EXIT(runProgram({"pelora-quarda", c.option, QString::fromStdString(path)}), ::testing::ExitedWithCode(0),
                    expected)
            << c.option;
    }
}

TEST_F(StartupTest, BothNoticesComeFirstTwentyFiveBitBeforeOneTwentyEight)
{
    EngineFolder engines(true, true);
    const std::string path = existing();
    EXPECT_EXIT(runProgram({"pelora-quarda", "/DECRYPT", QString::fromStdString(path)}), ::testing::ExitedWithCode(0),
                reportsAre({"[warningfrm:25:progress-ready]", "[warningfrm:128:progress-ready]",
                            "[DecryptExpressfrm:report with blanks.txt:progress-ready]"}));
}

TEST_F(StartupTest, ExitOnANoticeEndsTheProgramAtOnce)
{
    EngineFolder engines(true, true);
    const std::string path = existing();
    EXPECT_EXIT(runProgram({"pelora-quarda", "/DECRYPT", QString::fromStdString(path)}, true),
                ::testing::ExitedWithCode(0), reportsAre({"[warningfrm:25:progress-ready]"}));
}

TEST_F(StartupTest, OtherCommandLinesStartTheMainWindowOrEndQuietly)
{
    EngineFolder engines(false, true);
    platform::RegistryStore(kSettingsKey).writeString("", "25Warned", "1");
    const std::string path = existing();
    struct Case {
        QStringList arguments;
        int code;
        std::string output;
    };
    const std::string mainWindow = reportsAre({"[main shown]", "[loop ended]"});
    const Case cases[] = {
        // An existing file after a first argument that is neither switch: the program ends.
        {{"pelora-quarda", "/OPEN", QString::fromStdString(path)}, 0, reportsAre({})},
        {{"pelora-quarda", "/DECRYPT", QString::fromStdString(file("missing.Quarda25"))}, 3, mainWindow},
        {{"pelora-quarda", "/DECRYPT", QString::fromStdString(home().string())}, 3, mainWindow},
        {{"pelora-quarda", "/Hide"}, 3, mainWindow},
        {{"pelora-quarda"}, 3, mainWindow},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(runProgram(c.arguments), ::testing::ExitedWithCode(c.code), c.output)
            << c.arguments.join(' ').toStdString();
}

TEST_F(StartupTest, CommandLinePathLeavesTheAssociationAlone)
{
    EngineFolder engines(true, false);
    platform::RegistryStore(kSettingsKey).writeString("", "128Warned", "1");
    const std::string path = existing();
    EXPECT_EXIT(runProgram({"pelora-quarda", "/ENCRYPT", QString::fromStdString(path)}), ::testing::ExitedWithCode(0),
                "EncryptExpressfrm");
    platform::Registry registry;
    EXPECT_FALSE(registry.keyExists(platform::RootKey::ClassesRoot, "QuardaFile"));
    EXPECT_EQ(currentUserValue("Software\\Lumenforge", "QuardaPath"), "<absent>");
}

// The program's icons come from one set from its first window on: the set is settled at start,
// so a list drawing its icons later changes nothing a message box draws (a box drawn before would
// otherwise show Qt's own error icon, and one drawn after the theme's).
TEST(ProgramIcons, TheIconSetIsSettledAtStartNotByTheFirstList)
{
    initialiseApplication(*qApp);
    const std::string settled = QIcon::fallbackThemeName().toStdString();
    EXPECT_FALSE(settled.empty());
    EXPECT_NE(settled, "hicolor");
    (void)platform::SystemImageList::small().icon(platform::iconIndexFor("folder")).pixmap(16, 16);
    EXPECT_EQ(QIcon::fallbackThemeName().toStdString(), settled);
}

}  // namespace
}  // namespace quarda::test
