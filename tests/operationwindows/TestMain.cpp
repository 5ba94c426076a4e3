// The suites need one application object for their windows and the clipboard.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The windows never need a real display here; listing the tests must work without one too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
