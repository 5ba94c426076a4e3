// The main of every suite that needs a Qt application: windows, widgets, the clipboard, drag
// events, fonts. Cases that end the program run in a child process of their own.
#include <cstring>

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// In the child of an exit test, standard error carries only what the test reports.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

bool isExitTestChild(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strstr(argv[i], "internal_run_death_test")) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (isExitTestChild(argc, argv)) qInstallMessageHandler(quiet);
    // Listing the tests happens without the suite's environment; the windows need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The child of an exit test starts this program afresh rather than forking a live Qt.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
