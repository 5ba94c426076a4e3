#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);  // windows are real; QT_QPA_PLATFORM=offscreen keeps them off screen
    return RUN_ALL_TESTS();
}
