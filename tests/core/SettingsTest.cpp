#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "support/TestEnvironment.h"

using namespace quarda;
using quarda::test::TemporaryHomeTest;

namespace {

class SettingsTest : public TemporaryHomeTest {};

TEST_F(SettingsTest, FreshUserGetsTheDefaults)
{
    EXPECT_TRUE(ReadSetting("UseSounds", true));
    EXPECT_TRUE(ReadSetting("UseFade", true));
    EXPECT_FALSE(IsWarned128());
    EXPECT_FALSE(IsWarned25());
    EXPECT_FALSE(ReadNoReminder());
    EXPECT_TRUE(platform::Registry().keyExists(platform::RootKey::CurrentUser, kSettingsKey));
}

TEST_F(SettingsTest, WritesAreStoredAsTextAndReadBack)
{
    WriteSetting("UseSounds", false);
    WriteSetting("128Warned", true);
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
    EXPECT_FALSE(ReadSetting("UseSounds", true));
    EXPECT_TRUE(IsWarned128());
    EXPECT_FALSE(IsWarned25());
    EXPECT_TRUE(ReadNoReminder());
}

TEST_F(SettingsTest, HexZeroReadsFalseAndAWordReadsTheDefault)
{
    platform::RegistryStore store(kSettingsKey);
    store.writeString("", "UseSounds", "0x0");
    store.writeString("", "UseFade", "abc");
    EXPECT_FALSE(ReadSetting("UseSounds", true));
    EXPECT_TRUE(ReadSetting("UseFade", true));
}

}  // namespace
