// The built program started by the shell's way, "/ENCRYPT" or "/DECRYPT" and a file, on a
// virtual desktop, typed into by keyboard; the files are checked afterwards.
#include <filesystem>
#include <optional>

#include <QProcess>
#include <QStandardPaths>

#include "core/EngineBinding.h"
#include "core/Settings.h"
#include "AppTestSupport.h"
#include "support/VirtualDesktop.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
constexpr char kContent[] = "minutes of the meeting\n";

// Opens the dialog titled $TITLE, types the keys of $KEYS (xdotool words, "type:" for text) and
// waits for the program to end. Prints the program's exit status last.
constexpr char kScript[] = R"sh(
"$PROGRAM" "$SWITCH" "$FILE" &
pid=$!
# A search dies (BadWindow) when a window it looks at goes meanwhile, so it is tried again.
win=
for ((t = 0; t < 600 && ${#win} == 0; t++)); do
  win=$(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1)
  [ -n "$win" ] || sleep 0.1
done
if [ -z "$win" ]; then echo "no window"; kill $pid; exit 3; fi
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.3
for k in $KEYS; do
  case "$k" in
    type:*) xdotool type --delay 15 "${k#type:}" ;;
    *) xdotool key "$k" ;;
  esac
done
timeout 120 tail --pid=$pid -f /dev/null
wait $pid
echo "exit $?"
)sh";

class ProgramTest : public OperationWindowsTest {
protected:
    void SetUp() override
    {
        OperationWindowsTest::SetUp();
        if (IsSkipped()) return;
        program_ = programDirectory() + "/pelora-quarda";
        if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built";
        for (const char* tool : {"xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
        }
        desktop_.emplace();
        if (!desktop_->ready()) GTEST_SKIP() << desktop_->why();
        // The notices of a first start are acknowledged, so the single-file dialog comes first.
        WriteSetting(quarda::settings::kWarned25, true);
        WriteSetting(quarda::settings::kWarned128, true);
    }

    // Runs the program with the switch on path on a virtual desktop, typing keys.
    std::string run(const char* switchText, const std::string& path, const char* title, const QString& keys)
    {
        QProcess shell;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("PROGRAM", QString::fromStdString(program_));
        env.insert("SWITCH", switchText);
        env.insert("FILE", QString::fromStdString(path));
        env.insert("TITLE", title);
        env.insert("KEYS", keys);
        shell.setProcessEnvironment(env);
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start("bash", {"-c", kScript});
        EXPECT_TRUE(shell.waitForFinished(240000)) << "the program did not end";
        return shell.readAll().toStdString();
    }

    std::string program_;
    std::optional<VirtualDesktop> desktop_;
};

TEST_F(ProgramTest, EncryptsThenDecryptsAFileFromTheCommandLine)
{
    const std::string path = file("minutes.txt");
    writeFile(path, kContent);

    // Password, Tab, the same again, Alt+O presses "&OK" ("128 bit" is the default choice).
    std::string out = run("/ENCRYPT", path, "Encrypt File", "type:s3cret Tab type:s3cret alt+o");
    EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(path)) << out;
    ASSERT_TRUE(fs::exists(path + ".Quarda128")) << out;
    EXPECT_EQ(decryptedContent(path + ".Quarda128", "s3cret", 128), kContent);

    // The switch in another letter case; Tab and space tick "Delete Encrypted version".
    out = run("/decrypt", path + ".Quarda128", "Decrypt File", "type:s3cret Tab space alt+o");
    EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
    ASSERT_TRUE(fs::exists(path)) << out;
    EXPECT_EQ(readFile(path), kContent);
    EXPECT_FALSE(fs::exists(path + ".Quarda128")) << "the encrypted version was kept";
}

TEST_F(ProgramTest, CancelEndsTheProgramWithoutTouchingTheFile)
{
    const std::string path = file("minutes.txt");
    writeFile(path, kContent);
    const std::string out = run("/ENCRYPT", path, "Encrypt File", "type:s3cret alt+c");
    EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
    EXPECT_EQ(readFile(path), kContent);
    EXPECT_FALSE(fs::exists(path + ".Quarda128"));
}

}  // namespace
}  // namespace quarda::test
