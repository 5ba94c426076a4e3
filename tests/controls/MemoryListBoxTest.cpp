// The remembered-entries list on the real registry store of a temporary home.
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "controls/MemoryListBox.h"
#include "platform/RegistryStore.h"
#include "support/TestEnvironment.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

constexpr char kRoot[] = "MRUExport";
constexpr char kSection[] = "Lumenforge\\Quarda";

class MemoryListBoxTest : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        box.A_RootKey = kRoot;
        box.A_KeyName = kSection;
        box.A_MaxKeys = 5;
    }
    void store(const std::string& name, const std::string& value)
    {
        platform::RegistryStore(kRoot).writeString(kSection, name, value);
    }
    std::string stored(const std::string& name)
    {
        return platform::RegistryStore(kRoot).readString(kSection, name, "<none>");
    }
    void storeItems(int count)
    {
        for (int i = 0; i < count; ++i) store("item" + std::to_string(i), "entry " + std::to_string(i));
    }

    TMemoryListBox box;
};

struct Loading {
    const char* what;
    std::optional<std::string> numKeys;  // nothing: no value stored
    int storedItems;
    std::int16_t maxKeys;
    QStringList expected;
};

class LoadItemsTest : public MemoryListBoxTest, public ::testing::WithParamInterface<Loading> {};

TEST_P(LoadItemsTest, LoadsUpToMaxKeysPlusOneEntries)
{
    const Loading c = GetParam();
    storeItems(c.storedItems);
    if (c.numKeys) store("NumKeys", *c.numKeys);
    box.A_MaxKeys = c.maxKeys;
    box.setEditText("typed");
    box.LoadItems();
    EXPECT_EQ(box.entries(), c.expected) << c.what;
    EXPECT_EQ(box.currentText(), "typed") << "loading changed the edit text";
}

INSTANTIATE_TEST_SUITE_P(Stores, LoadItemsTest,
                         ::testing::Values(Loading{"nothing stored: one blank entry", std::nullopt, 0, 5, {""}},
                                           Loading{"NumKeys 0 with items", "0", 3, 5, {"entry 0"}},
                                           Loading{"NumKeys 9, A_MaxKeys 5: six entries",
                                                   "9",
                                                   10,
                                                   5,
                                                   {"entry 0", "entry 1", "entry 2", "entry 3", "entry 4", "entry 5"}},
                                           Loading{"NumKeys -1: nothing", "-1", 3, 5, {}},
                                           Loading{"missing items load blank", "2", 1, 5, {"entry 0", "", ""}},
                                           Loading{"NumKeys as hexadecimal", "0x1", 3, 5, {"entry 0", "entry 1"}},
                                           Loading{"NumKeys not a number reads as 0", "many", 3, 5, {"entry 0"}},
                                           Loading{"NumKeys beyond 16 bits wraps negative", "65535", 3, 5, {}}),
                         quarda::test::DescribedBy<&Loading::what>());

struct Remembering {
    const char* what;
    QStringList entries;
    QString edit;
    QStringList expected;
};

class RememberTextTest : public MemoryListBoxTest, public ::testing::WithParamInterface<Remembering> {};

TEST_P(RememberTextTest, PutsTheEditTextOnTopOnce)
{
    const Remembering c = GetParam();
    box.addItems(c.entries);
    box.setEditText(c.edit);
    box.RememberText();
    EXPECT_EQ(box.entries(), c.expected) << c.what;
    EXPECT_EQ(box.currentText(), c.edit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RememberTextTest,
    ::testing::Values(Remembering{"X,Y with Y", {"X", "Y"}, "Y", {"Y", "X"}},
                      Remembering{"X,Y with Z", {"X", "Y"}, "Z", {"Z", "X", "Y"}},
                      Remembering{"empty text goes on top too", {"X"}, "", {"", "X"}},
                      Remembering{"letter case makes another entry", {"x"}, "X", {"X", "x"}},
                      Remembering{"duplicates in the list go", {"X", "Y", "X", ""}, "Y", {"Y", "X", ""}}),
    quarda::test::DescribedBy<&Remembering::what>());

TEST_F(MemoryListBoxTest, SaveWritesEveryEntryAndTheLastIndex)
{
    box.addItems({"X", "Y"});
    box.setEditText("Z");
    box.SaveItems();
    EXPECT_EQ(stored("NumKeys"), "2");
    EXPECT_EQ(stored("item0"), "Z");
    EXPECT_EQ(stored("item1"), "X");
    EXPECT_EQ(stored("item2"), "Y");
    EXPECT_EQ(stored("item3"), "<none>");

    // Saving again writes the same values.
    box.SaveItems();
    EXPECT_EQ(stored("NumKeys"), "2");
    EXPECT_EQ(stored("item0"), "Z");
    EXPECT_EQ(box.currentText(), "Z");
}

TEST_F(MemoryListBoxTest, ShorterSaveLeavesOldHigherItemsUnread)
{
    storeItems(6);
    store("NumKeys", "5");
    box.setEditText("new");
    box.SaveItems();  // the list was empty: only "new"
    EXPECT_EQ(stored("NumKeys"), "0");
    EXPECT_EQ(stored("item3"), "entry 3");  // neither deleted nor overwritten

    TMemoryListBox other;
    other.A_RootKey = kRoot;
    other.A_KeyName = kSection;
    other.A_MaxKeys = 5;
    other.LoadItems();
    EXPECT_EQ(other.entries(), QStringList{"new"});
}

TEST_F(MemoryListBoxTest, RoundTripKeepsTheMostRecentFirst)
{
    for (const char* path : {"/a", "/b", "/c", "/a"}) {
        box.LoadItems();
        box.setEditText(path);
        box.SaveItems();
    }
    TMemoryListBox reloaded;
    reloaded.A_RootKey = kRoot;
    reloaded.A_KeyName = kSection;
    reloaded.A_MaxKeys = 5;
    reloaded.LoadItems();
    // The blank first load of an empty store stays as an entry, as the store holds it.
    EXPECT_EQ(reloaded.entries(), (QStringList{"/a", "/c", "/b", ""}));
}

}  // namespace
}  // namespace quarda::test
