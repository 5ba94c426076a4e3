// A second start of the program on a desktop: with no file to work on it brings the running
// program's window forward and ends; with "/ENCRYPT" and a file it is a process of its own.

#include "core/Settings.h"
#include "DesktopDriver.h"
#include "support/Processes.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

const QString kMainWindow = "Pelora.Quarda";

unsigned long activeWindow() { return runTool("xdotool", {"getactivewindow"}).trimmed().toULong(); }

int windowsTitled(const QString& title) { return int(findWindows(title).size()); }

class SecondStartOnDesktopTest : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        WriteSetting(quarda::settings::kWarned25, true);
        WriteSetting(quarda::settings::kWarned128, true);
        WriteSetting(quarda::settings::kUseSounds, false);
        first_ = startProgram({});
        main_ = waitForWindow(kMainWindow);
        ASSERT_NE(main_, 0u) << "the first start showed no main window";
    }
    void TearDown() override
    {
        if (!first_) return;
        first_->terminate();
        first_->waitForFinished(10000);
    }

    std::unique_ptr<QProcess> first_;
    unsigned long main_ = 0;
};

TEST_F(SecondStartOnDesktopTest, BringsTheRunningWindowForwardAndEnds)
{
    if (!haveProgram("xmessage")) GTEST_SKIP() << "xmessage is not installed";
    // Another program's window in front, with the keyboard.
    QProcess other;
    other.start("xmessage", {"-title", "In front", "another program"});
    const unsigned long front = waitForWindow("In front");
    ASSERT_NE(front, 0u);
    activate(front);
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == front; }));

    auto second = startProgram({});
    ASSERT_TRUE(ended(*second, 15000)) << "the second start did not end";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(waitUntil([this] { return activeWindow() == main_; }))
        << "the running window did not come forward; active: " << activeWindow();
    EXPECT_EQ(windowsTitled(kMainWindow), 1);
    EXPECT_EQ(first_->state(), QProcess::Running);
    other.terminate();
    other.waitForFinished(5000);
}

TEST_F(SecondStartOnDesktopTest, AStartWithAFileIsAProcessOfItsOwn)
{
    const std::string plain = file("minutes.txt");
    writeFile(plain, "minutes");
    auto second = startProgram({"/ENCRYPT", QString::fromStdString(plain)});
    const unsigned long dialog = waitForWindow("Encrypt File");
    ASSERT_NE(dialog, 0u) << "no single-file dialog of its own";
    EXPECT_EQ(windowsTitled(kMainWindow), 1);
    runTool("wmctrl", {"-c", "Encrypt File"});
    EXPECT_TRUE(ended(*second, 15000));
    EXPECT_EQ(first_->state(), QProcess::Running) << "the first program went with the second";
}

}  // namespace
}  // namespace quarda::test
