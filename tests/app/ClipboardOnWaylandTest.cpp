// The clipboard on Wayland compositors. On Weston, which has no data-control protocol, the
// program's own clipboard code (in a small window, tests/app/ClipboardClient.cpp) takes plain
// text off when its time is up, though the compositor answers each selection with a change of
// its own, and plain text goes when the program does. On Sway, which has wlr-data-control, the
// keeper serves and clears the clipboard without a window. wl-paste and wl-copy play the other
// programs.
#include <QElapsedTimer>
#include <QProcessEnvironment>

#include "DesktopDriver.h"
#include "support/Processes.h"
#include "support/TestEnvironment.h"
#include "support/WaylandDesktop.h"

namespace quarda::test {
namespace {

constexpr char kPlain[] = "Meet at the north gate at nine.";
constexpr char kCipher[] = "-----BEGIN PELORA.QUARDA 128 MESSAGE-----";

// What a Wayland program pasting text now would get; empty when the clipboard holds none.
QString pasted() { return runTool("wl-paste", {"--no-newline", "--type", "text"}); }
QStringList pastedTypes() { return runTool("wl-paste", {"--list-types"}).split('\n', Qt::SkipEmptyParts); }

// Another program copies text (wl-copy serves it until someone else takes the clipboard).
void copyElsewhere(const QString& text)
{
    QProcess copy;
    copy.start("wl-copy", {text});
    copy.waitForFinished(10000);
}

// Keepers of this build serving this compositor.
int keepersRunning() { return int(keepersWith("XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR")).size()); }

// The window with the program's clipboard code, on Weston.
class ClipboardClient {
public:
    explicit ClipboardClient(const WaylandDesktop& desktop)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "wayland");
        // As in a Wayland session: X programs reach the Xwayland beside the compositor.
        env.insert("DISPLAY", QString::fromStdString(desktop.xwaylandDisplay()));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QString::fromStdString(programDirectory() + "/test_clipboard_client"), QStringList{});
        const QStringList windows =
            runTool("xdotool", {"search", "--class", WaylandDesktop::kWestonClass}).split('\n', Qt::SkipEmptyParts);
        weston_ = windows.isEmpty() ? 0 : windows.constFirst().toULong();
    }
    ~ClipboardClient()
    {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        process_.waitForFinished(5000);
    }
    ClipboardClient(const ClipboardClient&) = delete;
    ClipboardClient& operator=(const ClipboardClient&) = delete;

    // Waits for a line of its answer that starts so; the line, or empty when none comes.
    QByteArray answer(const QByteArray& start, int milliseconds = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (line.startsWith(start)) return line;
            }
            process_.waitForReadyRead(100);
        }
        return {};
    }
    bool answers(const QByteArray& line, int milliseconds = 20000) { return answer(line, milliseconds) == line; }

    // Puts text there as a person's key press in the window does.
    bool put(const QString& kind, const QString& text)
    {
        process_.write((kind + " " + text + "\n").toUtf8());
        process_.waitForBytesWritten(5000);
        // The compositor's keyboard is the X display's, while Weston's window has it.
        if (weston_ == 0) return false;
        activate(weston_);
        pressKeys({"space"});
        return answers("set", 5000);
    }

    // Ends it as the program ends; true when a keeper took the text over.
    bool exit()
    {
        process_.write("exit\n");
        process_.waitForBytesWritten(5000);
        const bool kept = answer("kept ", 15000) == "kept 1";
        process_.waitForFinished(15000);
        return kept;
    }

    bool running() const { return process_.state() != QProcess::NotRunning; }

private:
    QProcess process_;
    unsigned long weston_ = 0;
};

class ClipboardOnWestonTest : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        for (const char* tool : {"wl-paste", "wl-copy"}) {
            if (!haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        desktop_ = std::make_unique<WaylandDesktop>(WaylandDesktop::Compositor::NestedWeston);
        if (!desktop_->ready()) GTEST_SKIP() << desktop_->why();
    }
    void TearDown() override
    {
        client_.reset();
        desktop_.reset();
    }

    // The client with the keyboard, the clipboard holding text another program copied.
    ClipboardClient& startClient()
    {
        copyElsewhere("copied before");
        client_ = std::make_unique<ClipboardClient>(*desktop_);
        EXPECT_TRUE(client_->answers("focused")) << "the window never had the keyboard";
        return *client_;
    }

    std::unique_ptr<WaylandDesktop> desktop_;
    std::unique_ptr<ClipboardClient> client_;
};

TEST_F(ClipboardOnWestonTest, PlainTextIsTakenOffWhenItsTimeIsUpWhileTheProgramRuns)
{
    constexpr int kLifetimeMs = 2000;
    const ScopedEnvironment lifetime("QUARDA_TEST_CLIPBOARD_LIFETIME_MS", std::to_string(kLifetimeMs));
    ClipboardClient& client = startClient();
    QElapsedTimer sincePut;
    sincePut.start();
    ASSERT_TRUE(client.put("plain", kPlain));
    EXPECT_EQ(pasted(), kPlain);
    EXPECT_TRUE(pastedTypes().contains("x-kde-passwordManagerHint")) << pastedTypes().join(' ').toStdString();
    EXPECT_TRUE(waitUntil([] { return pasted().isEmpty(); }, kLifetimeMs + 5000))
        << "still on the clipboard: " << pasted().toStdString();
    EXPECT_GE(sincePut.elapsed(), kLifetimeMs - 200) << "taken off too soon";
    EXPECT_TRUE(client.running());
}

// Weston has no data control, so no keeper can own its clipboard; Weston itself keeps a copy of
// the first type the last owner offered, and puts that back once the owner is gone.
TEST_F(ClipboardOnWestonTest, PlainTextGoesWithTheProgram)
{
    const ScopedEnvironment lifetime("QUARDA_TEST_CLIPBOARD_LIFETIME_MS", "60000");
    ClipboardClient& client = startClient();
    ASSERT_TRUE(client.put("plain", kPlain));
    ASSERT_EQ(pasted(), kPlain);
    EXPECT_FALSE(client.exit()) << "a keeper where none can own the clipboard";
    EXPECT_EQ(pasted(), "") << "the plain text outlived the program";
    EXPECT_EQ(keepersRunning(), 0);
}

TEST_F(ClipboardOnWestonTest, CipherTextIsStillThereAfterTheProgramEnds)
{
    ClipboardClient& client = startClient();
    ASSERT_TRUE(client.put("cipher", kCipher));
    EXPECT_FALSE(client.exit()) << "a keeper where none can own the clipboard";
    EXPECT_EQ(pasted(), kCipher) << "gone with the program";
    EXPECT_EQ(keepersRunning(), 0);
}

// The keeper alone, started as the program starts it, on a compositor with data control.
class KeeperOnSwayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"wl-paste", "wl-copy"}) {
            if (!haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        desktop_ = std::make_unique<WaylandDesktop>(WaylandDesktop::Compositor::HeadlessSway);
        if (!desktop_->ready()) GTEST_SKIP() << desktop_->why();
    }
    void TearDown() override
    {
        if (keeper_.state() != QProcess::NotRunning) {
            keeper_.kill();
            keeper_.waitForFinished(5000);
        }
        desktop_.reset();
    }

    // Starts the keeper with text on its standard input; true once it says the clipboard is its.
    bool startKeeper(const QStringList& arguments, const QString& text, int limitMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No X server to fall back on: what it serves, it serves through data control.
        env.remove("DISPLAY");
        env.insert("QUARDA_TEST_CLIPBOARD_KEEPER_LIMIT_MS", QString::number(limitMs));
        keeper_.setProcessEnvironment(env);
        keeper_.start(QString::fromStdString(programDirectory() + "/quarda-clipboard-keeper"), arguments);
        keeper_.write(text.toUtf8());
        keeper_.closeWriteChannel();
        return keeper_.waitForReadyRead(10000) && keeper_.read(1) == "r";
    }

    std::unique_ptr<WaylandDesktop> desktop_;
    QProcess keeper_;
};

TEST_F(KeeperOnSwayTest, SecretTextIsServedMarkedAndTakenOffWhenItsTimeIsUp)
{
    constexpr int kLifetimeMs = 2000;
    copyElsewhere("copied before");
    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(startKeeper({"--secret", QString::number(kLifetimeMs)}, kPlain, 60000));
    EXPECT_EQ(pasted(), kPlain);
    EXPECT_TRUE(pastedTypes().contains("x-kde-passwordManagerHint"));
    EXPECT_TRUE(keeper_.waitForFinished(kLifetimeMs + 5000)) << "the keeper outlived the text's time";
    EXPECT_EQ(keeper_.exitCode(), 0);
    EXPECT_GE(sinceStart.elapsed(), kLifetimeMs - 200);
    EXPECT_EQ(pasted(), "") << "left on the clipboard";
}

TEST_F(KeeperOnSwayTest, TextIsServedUntilAnotherProgramCopies)
{
    ASSERT_TRUE(startKeeper({"0"}, kCipher, 60000));
    EXPECT_EQ(pasted(), kCipher);
    EXPECT_FALSE(pastedTypes().contains("x-kde-passwordManagerHint"));
    copyElsewhere("something else");
    EXPECT_TRUE(keeper_.waitForFinished(5000)) << "the keeper stayed";
    EXPECT_EQ(pasted(), "something else");
}

TEST_F(KeeperOnSwayTest, NoKeeperOutlivesItsLimit)
{
    constexpr int kLimitMs = 2000;
    ASSERT_TRUE(startKeeper({"0"}, kCipher, kLimitMs));
    EXPECT_EQ(pasted(), kCipher);
    EXPECT_TRUE(keeper_.waitForFinished(kLimitMs + 5000)) << "the keeper outlived its limit";
}

}  // namespace
}  // namespace quarda::test
