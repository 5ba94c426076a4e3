// What an operation notes besides its task, as a person meets it in the built program: a file
// opened from the file manager (/DECRYPT) whose plain name is taken by an earlier file. After
// the decryption one information box says where the earlier file went; it goes with Enter.
#include <filesystem>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "DesktopDriver.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Settings.h"
#include "platform/shell/fileops/Trash.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;

class NoticesOnDesktopTest : public TemporaryHomeTest {};

TEST_F(NoticesOnDesktopTest, TheEarlierFileMovedToTheTrashIsToldInOneBox)
{
    if (!Is128BitEngineInstalled()) GTEST_SKIP() << "the engines of this build are not built";
    WriteSetting(quarda::settings::kWarned25, true);
    WriteSetting(quarda::settings::kWarned128, true);
    WriteSetting(quarda::settings::kUseSounds, false);
    const ScopedEnvironment fastKdf("QUARDA_TEST_FAST_KDF", "1");
    const std::string plain = file("minutes.txt");
    writeFile(plain, "the minutes");
    ModeEngine(128).encryptFile(plain, "s3cret");
    const std::string encrypted = plain + kExtension128;
    fs::rename(plain, encrypted);
    writeFile(plain, "the earlier minutes");

    auto program = startProgram({"/DECRYPT", QString::fromStdString(encrypted)});
    const unsigned long dialog = waitForWindow("Decrypt File");
    ASSERT_NE(dialog, 0u) << "the single-file dialog never showed";
    activate(dialog);
    typeText("s3cret");
    pressKeys({"alt+o"});

    const unsigned long box = waitForWindow("Pelora.Quarda");
    ASSERT_NE(box, 0u) << "nothing told where the earlier file went";
    keepScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "notice-earlier-file-trashed");
    EXPECT_FALSE(ended(*program, 500)) << "the program did not wait for the box";
    activate(box);
    pressKeys({"Return"});
    ASSERT_TRUE(ended(*program, 20000));
    EXPECT_EQ(findWindow("Pelora.Quarda"), 0u) << "a second box came";
    EXPECT_EQ(readFile(plain), "the minutes");
    EXPECT_EQ(readFile(platform::homeTrashFolder() + "/files/minutes.txt"), "the earlier minutes");
}

}  // namespace
}  // namespace quarda::test
