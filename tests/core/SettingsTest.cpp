#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "support/EngineFolder.h"
#include "support/TestEnvironment.h"

using namespace quarda;
using quarda::test::TemporaryHomeTest;

namespace {

class SettingsTest : public TemporaryHomeTest {};

TEST_F(SettingsTest, FreshUserGetsTheDefaults)
{
    std::set<std::string> names;
    for (const BoolSetting& setting : settings::kAll) {
        EXPECT_EQ(ReadSetting(setting), setting.defaultValue) << setting.name;
        EXPECT_TRUE(names.insert(setting.name).second) << setting.name << " twice in the table";
    }
    EXPECT_TRUE(ReadSetting(quarda::settings::kUseSounds));
    EXPECT_TRUE(ReadSetting(quarda::settings::kUseFade));
    EXPECT_FALSE(IsWarned128());
    EXPECT_FALSE(IsWarned25());
    EXPECT_FALSE(ReadNoReminder());
    EXPECT_TRUE(platform::Registry().keyExists(platform::RootKey::CurrentUser, kSettingsKey));
}

TEST_F(SettingsTest, WritesAreStoredAsTextAndReadBack)
{
    WriteSetting(quarda::settings::kUseSounds, false);
    WriteSetting(quarda::settings::kWarned128, true);
    WriteNoReminder();
    WriteQuardaPath("/opt/pelora quarda/bin/pelora-quarda");

    platform::Registry reg;
    auto text = [&](const char* key, const char* name) {
        auto v = reg.readValue(platform::RootKey::CurrentUser, key, name);
        EXPECT_TRUE(v && v->type == platform::ValueType::String) << name;
        return v ? v->data : std::string();
    };
    EXPECT_EQ(text(kSettingsKey, "UseSounds"), "0");
    EXPECT_EQ(text(kSettingsKey, "128Warned"), "1");
    EXPECT_EQ(text(kReminderKey, "NoReminder"), "1");
    EXPECT_EQ(text(kInstallPathKey, "QuardaPath"), "/opt/pelora quarda/bin/pelora-quarda");
    EXPECT_FALSE(ReadSetting(quarda::settings::kUseSounds));
    EXPECT_TRUE(IsWarned128());
    EXPECT_FALSE(IsWarned25());
    EXPECT_TRUE(ReadNoReminder());
}

TEST_F(SettingsTest, HexZeroReadsFalseAndAWordReadsTheDefault)
{
    platform::RegistryStore store(kSettingsKey);
    store.writeString("", "UseSounds", "0x0");
    store.writeString("", "UseFade", "abc");
    EXPECT_FALSE(ReadSetting(quarda::settings::kUseSounds));
    EXPECT_TRUE(ReadSetting(quarda::settings::kUseFade));
}

// The rule the encrypting windows start with, which the command line follows without --mode.
TEST_F(SettingsTest, TheStartingEngineChoiceFollowsTheSettingsAndTheEngines)
{
    struct Case {
        const char* what;
        bool with128;
        int encrypt25, encrypt128;  // -1: not stored
        bool checked128, checked25;
        int mode;
    };
    const Case cases[] = {
        {"defaults", true, -1, -1, true, false, 128},        {"25 chosen", true, 1, 0, false, true, 25},
        {"neither chosen", true, 0, 0, false, false, 128},   {"both stored: 128 wins", true, 1, 1, true, false, 128},
        {"no 128-bit engine", false, 0, 1, false, true, 25},
    };
    for (const Case& c : cases) {
        const test::EngineFolder engines(c.with128, true);
        if (c.encrypt25 >= 0) WriteSetting(settings::kEncrypt25Bit, c.encrypt25 == 1);
        if (c.encrypt128 >= 0) WriteSetting(settings::kEncrypt128Bit, c.encrypt128 == 1);
        WriteSetting(settings::kEnable128Bit, true);
        WriteSetting(settings::kEnable25Bit, false);
        const EncryptionChoiceState s = startingEncryptionChoice();
        EXPECT_EQ(s.checked128, c.checked128) << c.what;
        EXPECT_EQ(s.checked25, c.checked25) << c.what;
        EXPECT_EQ(s.mode(), c.mode) << c.what;
        EXPECT_EQ(s.enabled128, c.with128) << c.what;
        EXPECT_FALSE(s.enabled25) << c.what;
        std::filesystem::remove(platform::Registry::defaultStorePath());  // the next case starts afresh
    }
}

}  // namespace
