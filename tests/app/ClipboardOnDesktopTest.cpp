// The clipboard after the program has ended, on a desktop with no clipboard manager: the cipher
// text of "Encrypt Clipboard" is still there to paste, and plain text put there from the viewer
// is taken off when its time is up. Driven by real clicks and key presses; xclip plays the
// other programs that copy and paste.
#include <filesystem>
#include <vector>

#include <signal.h>
#include <sys/types.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "core/EngineBinding.h"
#include "core/Settings.h"
#include "DesktopDriver.h"
#include "support/Processes.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

constexpr char kPlain[] = "Meet at the north gate at nine.";
constexpr char kPassword[] = "s3cret";
const QString kMainWindow = "Pelora.Quarda";

// What a program pasting now would get; empty when the clipboard holds nothing.
QString pasted() { return runTool("xclip", {"-selection", "clipboard", "-o"}); }

// Another program copies text (xclip serves it until someone else takes the clipboard).
void copyElsewhere(const QString& text)
{
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-i"});
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    xclip.waitForFinished(5000);
}

// Keepers of this build serving this test's display.
std::vector<pid_t> keepers() { return keepersWith("DISPLAY=" + qgetenv("DISPLAY")); }

int keepersRunning() { return int(keepers().size()); }

// A keeper that has stopped itself at its pause point, or 0.
pid_t stoppedKeeper()
{
    for (const pid_t pid : keepers()) {
        QFile stat("/proc/" + QString::number(pid) + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray fields = stat.readAll();
        if (fields.mid(fields.lastIndexOf(')') + 2, 1) == "T") return pid;
    }
    return 0;
}

class ClipboardOnDesktopTest : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        if (!haveProgram("xclip")) GTEST_SKIP() << "xclip is not installed";
        WriteSetting(quarda::settings::kWarned25, true);
        WriteSetting(quarda::settings::kWarned128, true);
        WriteSetting(quarda::settings::kUseSounds, false);
        WriteNoReminder();
    }

    // Clicks a link of the main window at its place in the window.
    static void clickAt(unsigned long window, int x, int y)
    {
        runTool("xdotool", {"mousemove", "--window", QString::number(window), QString::number(x), QString::number(y),
                            "click", "1"});
    }

    // The program with its main window up and given the keyboard.
    static std::unique_ptr<QProcess> startWithMainWindow(unsigned long& main)
    {
        auto program = startProgram({});
        main = waitForWindow(kMainWindow);
        if (main != 0) activate(main);
        return program;
    }

    // "Encrypt Clipboard", then the main window closed by the window manager.
    static void encryptClipboardAndClose(unsigned long main)
    {
        clickAt(main, 100, 210);  // "Encrypt Clipboard"
        enterPassword();
        ASSERT_TRUE(waitUntil([] { return pasted().startsWith("-----BEGIN PELORA.QUARDA"); }))
            << pasted().toStdString();
        runTool("wmctrl", {"-c", kMainWindow});
    }

    // The same, and the program ends.
    static void encryptClipboardAndQuit()
    {
        unsigned long main = 0;
        auto program = startWithMainWindow(main);
        ASSERT_NE(main, 0u);
        encryptClipboardAndClose(main);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ended(*program, 15000)) << "closing the main window did not end the program";
    }

    static void enterPassword()
    {
        const unsigned long prompt = waitForWindow("Enter Password");
        ASSERT_NE(prompt, 0u) << "no password prompt";
        activate(prompt);
        typeText(kPassword);
        pressKeys({"Return"});
    }
};

TEST_F(ClipboardOnDesktopTest, CipherTextIsStillThereAfterTheProgramEnds)
{
    copyElsewhere(kPlain);
    ASSERT_EQ(pasted(), kPlain);
    encryptClipboardAndQuit();
    if (HasFatalFailure()) return;
    const QString cipher = pasted();
    EXPECT_EQ(ModeEngine(128).decryptText(SecretString(cipher.toStdString()), kPassword).view(), kPlain)
        << "pasted after the end: " << cipher.toStdString();
    EXPECT_EQ(keepersRunning(), 1);

    // Once another program copies, the keeper has nothing left to do.
    copyElsewhere("something else");
    EXPECT_EQ(pasted(), "something else");
    EXPECT_TRUE(waitUntil([] { return keepersRunning() == 0; }, 5000)) << "the keeper stayed";
}

TEST_F(ClipboardOnDesktopTest, AKeeperSlowToStartIsWaitedFor)
{
    // The keeper stops itself before it serves, as on a machine too busy to run it.
    const ScopedEnvironment pause("QUARDA_TEST_PAUSE_AT", "clipboard-keeper");
    copyElsewhere(kPlain);
    unsigned long main = 0;
    auto program = startWithMainWindow(main);
    ASSERT_NE(main, 0u);
    encryptClipboardAndClose(main);
    if (HasFatalFailure()) return;
    pid_t keeper = 0;
    ASSERT_TRUE(waitUntil([&] { return (keeper = stoppedKeeper()) != 0; })) << "no keeper stopped";
    EXPECT_FALSE(ended(*program, 5000)) << "the program left before its keeper served the text";
    ::kill(keeper, SIGCONT);
    ASSERT_TRUE(ended(*program, 15000)) << "the program did not end once its keeper served";
    const QString cipher = pasted();
    EXPECT_EQ(ModeEngine(128).decryptText(SecretString(cipher.toStdString()), kPassword).view(), kPlain)
        << "pasted after the end: " << cipher.toStdString();
    EXPECT_EQ(keepersRunning(), 1);
    copyElsewhere("something else");
    EXPECT_TRUE(waitUntil([] { return keepersRunning() == 0; }, 5000)) << "the keeper stayed";
}

TEST_F(ClipboardOnDesktopTest, NoKeeperOutlivesItsLimit)
{
    constexpr int kLimitMs = 4000;
    const ScopedEnvironment limit("QUARDA_TEST_CLIPBOARD_KEEPER_LIMIT_MS", std::to_string(kLimitMs));
    copyElsewhere(kPlain);
    encryptClipboardAndQuit();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(pasted().startsWith("-----BEGIN PELORA.QUARDA"));
    EXPECT_EQ(keepersRunning(), 1);
    EXPECT_TRUE(waitUntil([] { return keepersRunning() == 0; }, kLimitMs + 5000)) << "the keeper outlived its limit";
}

TEST_F(ClipboardOnDesktopTest, PlainTextFromTheViewerIsTakenOffWhenItsTimeIsUp)
{
    constexpr int kLifetimeMs = 3000;
    const ScopedEnvironment lifetime("QUARDA_TEST_CLIPBOARD_LIFETIME_MS", std::to_string(kLifetimeMs));
    // Empty twice in a row: a paste that merely failed once on a busy machine is no answer.
    const auto gone = [] { return pasted().isEmpty() && (QThread::msleep(100), pasted().isEmpty()); };
    copyElsewhere(
        QString::fromStdString(std::string(ModeEngine(128).encryptText(SecretString(kPlain), kPassword).view())));
    unsigned long main = 0;
    auto program = startWithMainWindow(main);
    ASSERT_NE(main, 0u);
    clickAt(main, 100, 255);  // "Decrypt Clipboard"
    enterPassword();
    const unsigned long viewer = waitForWindow("Secure Clipboard Message");
    ASSERT_NE(viewer, 0u);

    // While the program runs, and again after it has ended before the time was up.
    for (const bool quitFirst : {false, true}) {
        activate(viewer);
        QElapsedTimer beforePut;
        beforePut.start();
        pressKeys({"alt+p"});  // "&Put Document on Clipboard"
        QElapsedTimer sincePut;
        sincePut.start();
        ASSERT_TRUE(waitUntil([] { return pasted() == kPlain; }, 3000)) << pasted().toStdString();
        qint64 endedAt = -1;
        if (quitFirst) {
            pressKeys({"alt+c"});
            ASSERT_TRUE(waitUntil([] { return findWindow("Secure Clipboard Message") == 0; }));
            runTool("wmctrl", {"-c", kMainWindow});
            ASSERT_TRUE(ended(*program, 15000));
            endedAt = sincePut.elapsed();
            // Judged by when the paste was answered (a busy machine can take a while), against
            // the time counted from before the put, less what a coarse timer may come early.
            const QString afterTheEnd = pasted();
            if (beforePut.elapsed() < kLifetimeMs - 200) {
                EXPECT_EQ(afterTheEnd, kPlain) << "gone with the program";
            }
        }
        EXPECT_TRUE(waitUntil(gone, kLifetimeMs + 3000))
            << "still on the clipboard after its time; the program had ended: " << quitFirst;
        EXPECT_GE(sincePut.elapsed(), kLifetimeMs - 200) << "taken off too soon; the program ended at " << endedAt;
    }
    EXPECT_TRUE(waitUntil([] { return keepersRunning() == 0; }, 3000));
}

TEST_F(ClipboardOnDesktopTest, ARunningClipboardManagerTakesTheCipherTextOver)
{
    QProcess manager;
    manager.start(QUARDA_TEST_CLIPBOARD_MANAGER, QStringList{});
    ASSERT_TRUE(manager.waitForReadyRead(5000) && manager.readLine().startsWith("ready"));
    copyElsewhere(kPlain);
    encryptClipboardAndQuit();
    if (HasFatalFailure()) return;
    QByteArray said;
    EXPECT_TRUE(waitUntil(
        [&] {
            manager.waitForReadyRead(100);
            said += manager.readAll();
            return said.contains("saved");
        },
        5000))
        << "the program did not ask the manager to save the clipboard: " << said.toStdString();
    EXPECT_EQ(keepersRunning(), 0) << "a keeper beside a clipboard manager";
    const QString cipher = pasted();
    EXPECT_EQ(ModeEngine(128).decryptText(SecretString(cipher.toStdString()), kPassword).view(), kPlain)
        << "pasted from the manager: " << cipher.toStdString();
    manager.terminate();
    manager.waitForFinished(3000);
}

}  // namespace
}  // namespace quarda::test
