// What each window tells the window manager about its title bar, read back from the X server as
// the manager reads it (xprop): the Motif hints offer only the buttons that work, a window of
// fixed size says so in its size hints, and openbox then allows neither resizing nor maximising.
#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include "DesktopDriver.h"
#include "app/AboutWindow.h"
#include "app/ClipboardPasswordDialog.h"
#include "app/ConvertDialog.h"
#include "app/DecryptBrowserWindow.h"
#include "app/DecryptFileDialog.h"
#include "app/EncryptBrowserWindow.h"
#include "app/EncryptFileDialog.h"
#include "app/EngineQuestionDialog.h"
#include "app/ExportNoticeDialog.h"
#include "app/HideNoticeDialog.h"
#include "app/OptionsDialog.h"
#include "app/ProgressWindow.h"
#include "support/CaseName.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

// The Motif hints' words (flags, functions, decorations) and their bits.
constexpr unsigned long kHasFunctions = 0x1, kHasDecorations = 0x2;
constexpr unsigned long kFunctionAll = 0x1, kFunctionMinimise = 0x8, kFunctionMaximise = 0x10, kFunctionClose = 0x20;
constexpr unsigned long kDecorationAll = 0x1, kDecorationMinimise = 0x20, kDecorationMaximise = 0x40;

struct TitleBar {
    bool close = false;
    bool minimise = false;
    bool maximise = false;
};

struct WindowCase {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    TitleBar offers;
};

template <class Window>
std::function<std::unique_ptr<QWidget>()> maker()
{
    return [] { return std::make_unique<Window>(); };
}

constexpr TitleBar kNothing{};
constexpr TitleBar kCloseOnly{true, false, false};

const WindowCase kWindows[] = {
    {"Security Warning", maker<Twarningfrm>(), kNothing},
    {"Please wait", maker<TProcessfrm>(), kNothing},
    {"Program Options", maker<TOptionsfrm>(), kCloseOnly},
    {"About this Program", maker<TAboutfrm>(), kCloseOnly},
    {"About to Hide", maker<TQuardaHiddenfrm>(), kCloseOnly},
    {"Encrypt a file", maker<TQuardaEncryptfrm>(), kCloseOnly},
    {"Decrypt a file", maker<TQuardaDecryptfrm>(), kCloseOnly},
    {"Encrypt File", maker<TEncryptExpressfrm>(), kCloseOnly},
    {"Decrypt File", maker<TDecryptExpressfrm>(), kCloseOnly},
    {"Ambigious file", maker<TResolveAmbigfrm>(), kCloseOnly},
    {"Export file", maker<TExportfrm>(), kCloseOnly},
    {"Enter Password", maker<TPasswordfrm>(), kCloseOnly},
};

QString xprop(WId window, const QStringList& properties)
{
    return runTool("xprop", QStringList{"-id", QString::number(window)} + properties);
}

// The numbers after "NAME(TYPE) = ", or none when the property is not set.
std::vector<unsigned long> words(const QString& output, const QString& name)
{
    const QRegularExpression line("^" + QRegularExpression::escape(name) + R"(\([^)]*\) = (.*)$)",
                                  QRegularExpression::MultilineOption);
    std::vector<unsigned long> values;
    const auto match = line.match(output);
    if (!match.hasMatch()) return values;
    for (const QString& word : match.captured(1).split(',', Qt::SkipEmptyParts))
        values.push_back(word.trimmed().toULong(nullptr, 0));
    return values;
}

QString sizeLine(const QString& output, const char* which)
{
    const QRegularExpression line(QStringLiteral("program specified %1 size: (\\d+ by \\d+)").arg(which));
    return line.match(output).captured(1);
}

class TitleBarOnDesktopTest : public TemporaryHomeTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TitleBarOnDesktopTest, OffersOnlyTheButtonsThatWork)
{
    const WindowCase& c = GetParam();
    const std::unique_ptr<QWidget> window = c.make();
    window->show();
    // The manager's answer comes once it has taken the window in.
    QString actions;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        actions = xprop(window->winId(), {"_NET_WM_ALLOWED_ACTIONS"});
        if (actions.contains("_NET_WM_ACTION_MOVE")) break;
        QThread::msleep(50);
    }
    ASSERT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << "the window manager never took the window";
    for (int i = 0; i < 10; ++i) {  // drawn before it is pictured
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    keepScreenshot(screenOf(0), QStringLiteral("titlebar-%1").arg(QString::fromStdString(caseName(c.what))));

    const QString hints = xprop(window->winId(), {"_MOTIF_WM_HINTS", "WM_NORMAL_HINTS"});
    const std::vector<unsigned long> motif = words(hints, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << hints.toStdString();
    const unsigned long functions = (motif[0] & kHasFunctions) ? motif[1] : kFunctionAll;
    auto offered = [&](unsigned long bit) { return (functions & kFunctionAll) != 0 || (functions & bit) != 0; };
    EXPECT_EQ(offered(kFunctionClose), c.offers.close);
    EXPECT_EQ(offered(kFunctionMinimise), c.offers.minimise);
    EXPECT_EQ(offered(kFunctionMaximise), c.offers.maximise);
    if (motif[0] & kHasDecorations) {
        EXPECT_EQ(motif[2] & kDecorationAll, 0u);
        EXPECT_EQ((motif[2] & kDecorationMinimise) != 0, c.offers.minimise);
        EXPECT_EQ((motif[2] & kDecorationMaximise) != 0, c.offers.maximise);
    }

    // Every one of these windows has a fixed size.
    const QString minimum = sizeLine(hints, "minimum"), maximum = sizeLine(hints, "maximum");
    EXPECT_FALSE(minimum.isEmpty()) << hints.toStdString();
    EXPECT_EQ(minimum, maximum) << "the window manager is told the window can be resized";
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE")) << actions.toStdString();
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE")) << actions.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, TitleBarOnDesktopTest, ::testing::ValuesIn(kWindows),
                         DescribedBy<&WindowCase::what>());

}  // namespace
}  // namespace quarda::test
