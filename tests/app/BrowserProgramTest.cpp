// The built program on a virtual desktop (a display with a window manager), driven by real input events
// only: "Encrypt a File" and then "Decrypt a File" from the main window, the folder found in the
// tree by keyboard, the file picked in the list, the passwords typed, Enter. The files are
// checked afterwards.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <QProcess>
#include <QStandardPaths>

#include "core/EngineBinding.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDesktop.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
constexpr char kContent[] = "minutes of the meeting\n";

// Starts the program on the desktop of DISPLAY, then for each of $ROUNDS
// ("link-x:link-y:title:keys") clicks the main window at the link, waits for the window titled so, presses the keys
// (xdotool words, "type:" for text, "shot:" for a screenshot) and waits for that window to go.
// Prints "done" when every round ran.
constexpr char kScript[] = R"sh(
set -u
prog=
trap 'kill $prog 2>/dev/null; wait 2>/dev/null' EXIT
# A search fails outright when a window it looks at goes away meanwhile, so it is tried again.
find_window() {
  for ((t = 0; t < 300; t++)); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
"$PROGRAM" >"$WORK/program.log" 2>&1 &
prog=$!
main=$(find_window '^Pelora\.Quarda$')
[ -n "$main" ] || { echo "no main window"; exit 3; }
IFS=';'
for round in $ROUNDS; do
  IFS=':' read -r x y title keys <<<"$round"
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool mousemove --window "$main" "$x" "$y" click 1
  win=$(find_window "^$title\$")
  [ -n "$win" ] || { echo "no window $title"; exit 4; }
  xdotool windowactivate --sync "$win" 2>/dev/null
  sleep 0.5
  IFS=' '
  for k in $keys; do
    case "$k" in
      type:*) xdotool type --delay 20 "${k#type:}" ;;
      shot:*) [ -n "${SHOTS:-}" ] && import -window "$win" "$SHOTS/${k#shot:}.png" ;;
      *) xdotool key --delay 80 "$k" ;;
    esac
    sleep 0.2
  done
  IFS=';'
  gone=0
  for ((i = 0; i < 300; i++)); do
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then gone=0; else gone=$((gone + 1)); fi
    [ "$gone" -ge 3 ] && break
    sleep 0.1
  done
  [ "$gone" -ge 3 ] || { echo "window $title stayed"; exit 5; }
done
wmctrl -c 'Pelora.Quarda'
timeout 20 tail --pid="$prog" -f /dev/null
echo done
)sh";

class BrowserProgramTest : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        program_ = programDirectory() + "/pelora-quarda";
        if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built";
        for (const char* tool : {"xdotool", "wmctrl"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
        }
        if (!Is128BitEngineInstalled()) GTEST_SKIP() << "the engines of this build are not built";
        desktop_.emplace();
        if (!desktop_->ready()) GTEST_SKIP() << desktop_->why();
        // A first start's notices are acknowledged, so the main window comes up at once.
        WriteSetting(quarda::settings::kWarned25, true);
        WriteSetting(quarda::settings::kWarned128, true);
        WriteSetting(quarda::settings::kUseSounds, false);
    }

    // Runs the rounds; the program's output and the script's last words come back.
    std::string run(const QString& rounds)
    {
        QProcess shell;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("QUARDA_TEST_FAST_KDF", "1");
        env.insert("PROGRAM", QString::fromStdString(program_));
        env.insert("WORK", QString::fromStdString(work_.path().string()));
        env.insert("ROUNDS", rounds);
        if (const char* shots = std::getenv("QUARDA_SCREENSHOT_DIR")) env.insert("SHOTS", shots);
        shell.setProcessEnvironment(env);
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start("bash", {"-c", kScript});
        EXPECT_TRUE(shell.waitForFinished(180000)) << "the script did not end";
        std::string out = shell.readAll().toStdString();
        if (fs::exists(work_.file("program.log"))) out += readFile(work_.file("program.log"));
        return out;
    }

private:
    std::string program_;
    TemporaryFolder work_;
    std::optional<VirtualDesktop> desktop_;
};

TEST_F(BrowserProgramTest, EncryptsAndDecryptsAFilePickedInTheBrowser)
{
    const fs::path folder = home() / "papers";
    fs::create_directory(folder);
    const std::string plain = (folder / "minutes.txt").string();
    writeFile(plain, kContent);

    // In the tree: the desktop is selected; Right opens it, Down goes to Home, Right opens Home,
    // the folder's name finds it, and Up and Down (the keys that move the list) show it in the
    // list. Tab to the list, whose first item becomes current, and space selects it; Tab on.
    const QString toFile = "Right Down Right type:papers Up Down Tab space Tab ";
    // The links "Encrypt a File" and "Decrypt a File" of the main window.
    const QString encrypt = "100:118:Encrypt a file with Pelora\\.Quarda:" + toFile +
                            "type:s3cret Tab type:s3cret shot:encrypt-window Return";
    const QString decrypt = "100:163:Decrypt a file with Pelor\\.Quarda:" + toFile +
                            "type:s3cret Tab space shot:decrypt-window Return";

    std::string out = run(encrypt);
    EXPECT_NE(out.find("done"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(plain)) << out;
    const std::string encrypted = plain + ".Quarda128";
    ASSERT_TRUE(fs::exists(encrypted)) << out;
    EXPECT_NE(readFile(encrypted), kContent);

    out = run(decrypt);
    EXPECT_NE(out.find("done"), std::string::npos) << out;
    ASSERT_TRUE(fs::exists(plain)) << out;
    EXPECT_EQ(readFile(plain), kContent);
    EXPECT_FALSE(fs::exists(encrypted)) << "\"Delete Encrypted version\" was ticked";
}

}  // namespace
}  // namespace quarda::test
