// The keys of the single-file dialogs in the built program, pressed as a person presses them:
// with no default and no cancel button, Enter in a password field and Escape do nothing, and
// the work starts only on a button (Space on the focused OK).
#include <filesystem>

#include <QThread>

#include "DesktopDriver.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;

class SingleFileKeysOnDesktopTest : public TemporaryHomeTest {};

TEST_F(SingleFileKeysOnDesktopTest, EnterAndEscapeInAFieldDoNothingSpaceOnOkEncrypts)
{
    if (!Is128BitEngineInstalled()) GTEST_SKIP() << "the engines of this build are not built";
    WriteSetting(quarda::settings::kWarned25, true);
    WriteSetting(quarda::settings::kWarned128, true);
    const ScopedEnvironment fastKdf("QUARDA_TEST_FAST_KDF", "1");
    const std::string path = file("budget.ods");
    writeFile(path, "the budget");

    auto program = startProgram({"/ENCRYPT", QString::fromStdString(path)});
    const unsigned long dialog = waitForWindow("Encrypt File");
    ASSERT_NE(dialog, 0u) << "the single-file dialog never showed";
    activate(dialog);
    typeText("s3cret");
    pressKeys({"Tab"});
    typeText("s3cret");
    for (const char* key : {"Return", "KP_Enter", "Escape"}) {
        pressKeys({key});
        // Given the time a press would take to act, even on a loaded machine.
        EXPECT_FALSE(ended(*program, 1500)) << key << " ended the dialog";
        EXPECT_NE(findWindow("Encrypt File"), 0u) << key;
        EXPECT_EQ(readFile(path), "the budget") << key << " started the work";
    }
    // Past the engine choice to the OK button, which Space presses.
    pressKeys({"Tab", "Tab", "space"});
    ASSERT_TRUE(ended(*program, 30000));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(path + kExtension128));
}

}  // namespace
}  // namespace quarda::test
