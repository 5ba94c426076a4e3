#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/OptionsDialog.h"
#include "core/Settings.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogs.h"

namespace quarda::test {
namespace {

using platform::ScopedDialogs;
using platform::ScriptedDialogs;

const char* const kNames[] = {"Enable25Bit", "Enable128Bit", "Encrypt25Bit", "Encrypt128Bit", "UseSounds", "UseFade"};

std::vector<std::string> stored()
{
    std::vector<std::string> values;
    for (const char* name : kNames) values.push_back(currentUserValue(kSettingsKey, name));
    return values;
}

struct State {
    bool enable25, enable128, enable25On, enable128On, enc25, enc128, enc25On, enc128On, sound, fade;
};

State stateOf(const TOptionsfrm& f)
{
    return {f.enable25bit->isChecked(),  f.enable128bit->isChecked(), f.enable25bit->isEnabled(),
            f.enable128bit->isEnabled(), f.enc25bit->isChecked(),     f.enc128bit->isChecked(),
            f.enc25bit->isEnabled(),     f.enc128bit->isEnabled(),    f.CheckBox4->isChecked(),
            f.CheckBox1->isChecked()};
}

void expectState(const TOptionsfrm& f, const State& e, const char* what)
{
    const State a = stateOf(f);
    EXPECT_EQ(a.enable25, e.enable25) << what;
    EXPECT_EQ(a.enable128, e.enable128) << what;
    EXPECT_EQ(a.enable25On, e.enable25On) << what;
    EXPECT_EQ(a.enable128On, e.enable128On) << what;
    EXPECT_EQ(a.enc25, e.enc25) << what;
    EXPECT_EQ(a.enc128, e.enc128) << what;
    EXPECT_EQ(a.enc25On, e.enc25On) << what;
    EXPECT_EQ(a.enc128On, e.enc128On) << what;
    EXPECT_EQ(a.sound, e.sound) << what;
    EXPECT_EQ(a.fade, e.fade) << what;
}

class OptionsTest : public TemporaryHomeTest {
protected:
    ScriptedDialogs dialogs;
    ScopedDialogs installed{dialogs};
};

TEST_F(OptionsTest, OpensFromTheSettingsAndTheEnginesPresent)
{
    struct Case {
        const char* what;
        bool with128;
        std::vector<std::pair<const char*, const char*>> settings;
        State expected;
        bool with25 = true;
    };
    const Case cases[] = {
        {"fresh user, both engines", true, {}, {true, true, true, true, false, true, true, true, true, true}},
        {"no 128-bit engine: settings not read",
         false,
         {{"Enable128Bit", "1"}, {"Encrypt128Bit", "1"}, {"Encrypt25Bit", "0"}},
         {true, false, true, false, true, false, true, false, true, true}},
        {"no 25-bit engine: 128 chosen, 25 greyed",
         true,
         {{"Enable25Bit", "1"}, {"Encrypt25Bit", "1"}, {"Encrypt128Bit", "0"}},
         {false, true, false, true, false, true, false, true, true, true},
         false},
        {"25-bit default stored",
         true,
         {{"Encrypt25Bit", "1"}, {"Encrypt128Bit", "0"}},
         {true, true, true, true, true, false, true, true, true, true}},
        {"neither default stored",
         true,
         {{"Encrypt25Bit", "0"}, {"Encrypt128Bit", "0"}},
         {true, true, true, true, false, false, true, true, true, true}},
        {"128-bit disabled",
         true,
         {{"Enable128Bit", "0"}, {"Encrypt128Bit", "1"}},
         {true, false, true, true, false, true, true, false, true, true}},
        {"sound and fade off, hex and words",
         true,
         {{"UseSounds", "0x0"}, {"UseFade", "abc"}},
         {true, true, true, true, false, true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        TemporaryFolder config;
        ScopedEnvironment home("XDG_CONFIG_HOME", config.path().string());
        EngineFolder engines(c.with128, c.with25);
        for (const auto& [name, value] : c.settings) platform::RegistryStore(kSettingsKey).writeString("", name, value);
        TOptionsfrm options;
        options.show();
        expectState(options, c.expected, c.what);
        options.BitBtn2Click();
    }
}

TEST_F(OptionsTest, Enable128BitBoxDrivesTheRadioButtons)
{
    EngineFolder engines(true, true);
    TOptionsfrm options;
    options.show();
    ASSERT_TRUE(options.enc128bit->isChecked());
    options.enable128bit->click();
    EXPECT_TRUE(options.enc25bit->isChecked());
    EXPECT_FALSE(options.enc128bit->isChecked());
    EXPECT_FALSE(options.enc128bit->isEnabled());
    options.enable128bit->click();
    EXPECT_TRUE(options.enc128bit->isEnabled());
    EXPECT_TRUE(options.enc25bit->isChecked()) << "ticking it again leaves the choice";
    options.enable25bit->click();
    EXPECT_TRUE(options.enc25bit->isEnabled()) << "the 25-bit box has no handler";
}

TEST_F(OptionsTest, OkStoresEverythingCancelNothing)
{
    struct Case {
        const char* what;
        bool with128;
        std::function<void(TOptionsfrm&)> change;
        bool ok;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> untouched(6, "<absent>");
    const Case cases[] = {
        {"no 128-bit engine, OK", false, [](TOptionsfrm&) {}, true, {"1", "0", "1", "0", "1", "1"}},
        {"defaults, OK", true, [](TOptionsfrm&) {}, true, {"1", "1", "0", "1", "1", "1"}},
        {"25-bit default, no sound, no fade",
         true,
         [](TOptionsfrm& f) {
             f.enc25bit->click();
             f.CheckBox4->click();
             f.CheckBox1->click();
         },
         true,
         {"1", "1", "1", "0", "0", "0"}},
        {"changes, then Cancel", true,
         [](TOptionsfrm& f) {
             f.enable128bit->click();
             f.CheckBox1->click();
         },
         false, untouched},
    };
    for (const Case& c : cases) {
        TemporaryFolder config;
        ScopedEnvironment home("XDG_CONFIG_HOME", config.path().string());
        EngineFolder engines(c.with128, true);
        TOptionsfrm options;
        options.show();
        c.change(options);
        clickChild(&options, c.ok ? "BitBtn1" : "BitBtn2");
        EXPECT_FALSE(options.isVisible()) << c.what;
        EXPECT_EQ(stored(), c.expected) << c.what;
        EXPECT_TRUE(dialogs.shown().empty()) << c.what;
    }
}

TEST_F(OptionsTest, BothTypesDisabledIsRefusedAndNothingSaved)
{
    EngineFolder engines(true, true);
    TOptionsfrm options;
    options.show();
    options.enable128bit->click();
    options.enable25bit->click();
    clickChild(&options, "BitBtn1");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].buttons, platform::Buttons::Cancel) << "a single Cancel button";
    EXPECT_EQ(dialogs.shown()[0].text,
              "You have attempted to disable both 128bit and 25bit encryption.\r\n\r\nThey can not "
              "both be simultaneously disabled because no files would be able to be encrypted or "
              "decrypted.Please enable at least one of the encryption types and try again.");
    EXPECT_TRUE(options.isVisible()) << "the dialog stays open";
    EXPECT_EQ(stored(), std::vector<std::string>(6, "<absent>"));
}

TEST_F(OptionsTest, CaptionSizeAndLabelsOfTheChoices)
{
    TOptionsfrm options;
    EXPECT_EQ(options.windowTitle(), "Program Options");
    EXPECT_EQ(options.size(), QSize(444, 312));
    EXPECT_EQ(options.Label3->size(), QSize(422, 39));
    EXPECT_EQ(options.enc25bit->text(), "2&5 bit Encryption");
    EXPECT_EQ(options.enc128bit->text(), "12&8 bit Encryption");
    EXPECT_EQ(options.enable128bit->text(), "Enable &128bit Encryption");
    EXPECT_EQ(options.enable25bit->text(), "Enable &25bit Encryption");
    EXPECT_EQ(options.CheckBox4->text(), "&Respond to events with sound.");
    EXPECT_EQ(options.CheckBox1->text(), "&Fade Dialog Captions where possible");
    EXPECT_FALSE(options.windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
}  // namespace quarda::test
