// The registry side of the association and the install path.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/Processes.h"
#include "core/EngineBinding.h"
#include "core/Integration.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/desktop/MimePackage.h"
#include "support/TestEnvironment.h"

namespace quarda {
namespace {

using platform::RootKey;
namespace fs = std::filesystem;

std::optional<std::string> defaultValue(RootKey root, const std::string& key, const std::string& name = "")
{
    platform::Registry registry;
    const auto value = registry.readValue(root, key, name);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, platform::ValueType::String) << key;
    return value->data;
}

struct ExpectedKey {
    const char* key;
    std::string value;
};

std::vector<ExpectedKey> fileTypeKeys(const std::string& program)
{
    return {
        {"QuardaFile", "Quarda Encrypted File"},
        {"QuardaFile\\DefaultIcon", "\"" + program + "\",0"},
        {"QuardaFile\\shell\\open\\command", "\"" + program + "\" /DECRYPT \"%1\""},
        {".Quarda25", "QuardaFile"},
    };
}

class AssociationKeysTest : public test::TemporaryHomeTest {};

TEST_F(AssociationKeysTest, FileTypeAndExtensionsHoldTheirDefaultValues)
{
    RegisterFileType();
    AssociateExtension(".Quarda25");
    AssociateExtension(".Quarda128");
    for (const auto& [key, value] : fileTypeKeys(platform::programPath()))
        EXPECT_EQ(defaultValue(RootKey::ClassesRoot, key), value) << key;
    EXPECT_EQ(defaultValue(RootKey::ClassesRoot, ".Quarda128"), "QuardaFile");
    // Key names compare without case, as the shell looks them up.
    EXPECT_EQ(defaultValue(RootKey::ClassesRoot, ".QUARDA25"), "QuardaFile");
    EXPECT_EQ(defaultValue(RootKey::ClassesRoot, "quardafile\\SHELL\\open\\Command"),
              "\"" + platform::programPath() + "\" /DECRYPT \"%1\"");
}

TEST_F(AssociationKeysTest, EveryStartRewritesWhatTheKeysHeld)
{
    {
        platform::Registry registry;
        registry.createKey(RootKey::ClassesRoot, "QuardaFile\\shell\\open\\command");
        registry.writeValue(RootKey::ClassesRoot, "QuardaFile\\shell\\open\\command", "",
                            {platform::ValueType::String, "someone else"});
        registry.createKey(RootKey::ClassesRoot, ".Quarda25");
        registry.writeValue(RootKey::ClassesRoot, ".Quarda25", "", {platform::ValueType::Number, "7"});
    }
    RegisterFileType();
    AssociateExtension(".Quarda25");
    for (const auto& [key, value] : fileTypeKeys(platform::programPath()))
        EXPECT_EQ(defaultValue(RootKey::ClassesRoot, key), value) << key;
}

TEST_F(AssociationKeysTest, InstallPathIsTheProgramFile)
{
    StoreInstallPath();
    EXPECT_EQ(defaultValue(RootKey::CurrentUser, "Software\\Lumenforge", "QuardaPath"), platform::programPath());
}

// The program started from folders with blanks, then moved and started again: the command, the
// icon and QuardaPath follow it, the path kept whole by its quotes.
TEST_F(AssociationKeysTest, ProgramInFoldersWithBlanksAndAfterAMove)
{
    const fs::path places[] = {home() / "Program Files" / "Pelora Quarda" / "pelora quarda",
                               home() / "moved here" / "it's 100% (new)" / "pelora-quarda"};
    for (const fs::path& program : places) {
        test::placeHelper(program);
        const auto run = test::runProcess(program.string(), {"register"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        for (const auto& [key, value] : fileTypeKeys(program.string()))
            EXPECT_EQ(defaultValue(RootKey::ClassesRoot, key), value) << key;
        EXPECT_EQ(defaultValue(RootKey::CurrentUser, "Software\\Lumenforge", "QuardaPath"), program.string());
    }
}

// With only the 25-bit engine, .Quarda128 and its desktop glob are left as they were.
TEST_F(AssociationKeysTest, OnlyThe25BitEngineLeavesAnOlder128BitAssociationAlone)
{
    const fs::path engines = test::engineDirectory();
    if (!fs::exists(engines / engine25::kComponentFileName))
        GTEST_SKIP() << "the 25-bit engine is not built in " << engines;
    test::TemporaryFolder system;
    for (const auto& entry : fs::directory_iterator(engines)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Quarda25", 0) == 0) fs::copy_file(entry.path(), system.path() / name);
    }
    test::ScopedEnvironment systemDir("QUARDA_SYSTEM_DIR", system.path().string());
    ASSERT_TRUE(Is25BitEngineInstalled());
    ASSERT_FALSE(Is128BitEngineInstalled());
    {
        platform::Registry registry;
        registry.createKey(RootKey::ClassesRoot, ".Quarda128");
        registry.writeValue(RootKey::ClassesRoot, ".Quarda128", "", {platform::ValueType::String, "OlderType"});
    }
    const fs::path program = home() / "bin" / "pelora-quarda";
    test::placeHelper(program);
    const auto run = test::runProcess(program.string(), {"register"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(defaultValue(RootKey::ClassesRoot, ".Quarda25"), "QuardaFile");
    EXPECT_EQ(defaultValue(RootKey::ClassesRoot, ".Quarda128"), "OlderType");
    EXPECT_TRUE(fs::exists(platform::desktop::mimePackagePath(".Quarda25")));
    EXPECT_FALSE(fs::exists(platform::desktop::mimePackagePath(".Quarda128")));
}

// A config folder that cannot be made: the registry error reaches the caller (and from there the
// default error report); nothing is written to the desktop before the keys.
TEST_F(AssociationKeysTest, AStoreThatCannotBeMadeRaisesTheRegistryError)
{
    test::writeFile(file("not-a-folder"), "x");
    test::ScopedEnvironment config("XDG_CONFIG_HOME", file("not-a-folder") + "/config");
    EXPECT_THROW(RegisterFileType(), platform::RegistryError);
    EXPECT_THROW(AssociateExtension(".Quarda25"), platform::RegistryError);
    EXPECT_THROW(StoreInstallPath(), platform::RegistryError);
    EXPECT_FALSE(fs::exists(platform::desktop::mimePackagePath(".Quarda25")));
}

}  // namespace
}  // namespace quarda
