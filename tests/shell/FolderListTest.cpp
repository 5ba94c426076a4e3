// The folder list over real temporary trees: its columns and stored form, the column texts, the
// sort rules with the group rules, the selection kept by a refill, the mask, and sizes beyond
// 32 bits.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "FolderListFixture.h"
#include <QAbstractItemView>
#include <QIcon>

#include "platform/shell/FileFind.h"
#include "platform/shell/ImageList.h"
#include "platform/shell/Locations.h"
#include "shell/FolderColumnTexts.h"
#include "shell/FolderViews.h"

namespace quarda::test {
namespace {

using namespace shell;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST_F(FolderListTest, DefaultColumnsAndTheirStoredForm)
{
    auto list = makeList(root());
    EXPECT_EQ(headers(*list), (Names{"Name", "Size", "Type", "Modified"}));
    EXPECT_EQ(list->FolderColumns().WriteFolderColumn(),
              "('Name' 0 200 True 'Extension' 0 50 False 'Size' 1 50 True 'Attributes' 0 50 False "
              "'Type' 0 100 True 'Modified' 0 200 True)");

    makeFile(at("a.txt"));
    list->FolderColumns().SetVisible(cnExtension, true);  // new headers, and the list is filled anew
    EXPECT_EQ(headers(*list), (Names{"Name", "Extension", "Size", "Type", "Modified"}));
    EXPECT_EQ(captions(*list), Names{"a.txt"});
    EXPECT_EQ(list->ColumnIndex(cnExtension), 1);
    EXPECT_EQ(list->ColumnIndex(cnModified), 4);
    EXPECT_EQ(list->ColumnIndex(cnAttributes), -1);

    list->FolderColumns().SetVisible(cnName, false);
    EXPECT_TRUE(list->FolderColumns().GetVisible(cnName));
    list->FolderColumns().SetCaption(cnSize, "Bytes");
    EXPECT_EQ(headers(*list)[2], "Bytes");

    // Read back: Name is always shown and left aligned; a quote inside a caption survives.
    TFolderColumn stored;
    ASSERT_TRUE(stored.ReadFolderColumn("('It''s' 1 120 False 'Extension' 0 60 True 'Size' 1 50 True "
                                        "'Attributes' 2 50 False 'Type' 0 100 False 'Modified' 0 150 True)"));
    EXPECT_EQ(stored.GetCaption(cnName), "It's");
    EXPECT_TRUE(stored.GetVisible(cnName));
    EXPECT_EQ(stored.GetAlignment(cnName), taLeftJustify);
    EXPECT_EQ(stored.GetWidth(cnName), 120);
    EXPECT_EQ(stored.GetAlignment(cnAttributes), taCenter);
    EXPECT_FALSE(stored.GetVisible(cnType));
    EXPECT_EQ(stored.WriteFolderColumn(), "('It''s' 0 120 True 'Extension' 0 60 True 'Size' 1 50 True "
                                          "'Attributes' 2 50 False 'Type' 0 100 False 'Modified' 0 150 True)");
    for (const char* bad : {"", "()", "('Name' 0 200 True)",
                            "('Name' 0 200 Maybe 'E' 0 1 True 'S' 0 1 True "
                            "'A' 0 1 True 'T' 0 1 True 'M' 0 1 True)",
                            "('Name' 7 200 True 'E' 0 1 True 'S' 0 1 True 'A' 0 1 True 'T' 0 1 True 'M' 0 1 True)"}) {
        TFolderColumn untouched;
        EXPECT_FALSE(untouched.ReadFolderColumn(bad)) << bad;
        EXPECT_EQ(untouched.WriteFolderColumn(), TFolderColumn().WriteFolderColumn());
    }
}

TEST(FolderColumnTexts, SizeIsInWholeKilobytesOfTheFullSize)
{
    struct Case {
        std::int64_t size;
        const char* text;
    } const cases[] = {
        {-1, "0KB"},
        {0, "0KB"},
        {1, "1KB"},
        {1023, "1KB"},
        {1024, "1KB"},
        {1536, "1KB"},
        {2048, "2KB"},
        {5LL << 30, "5242880KB"},
        {(1LL << 32) + 1, "4194304KB"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeText(c.size).toStdString(), c.text) << c.size;
}

TEST(FolderColumnTexts, AttributesSpellTheFiveLettersFromWhatTheFileIs)
{
    struct Case {
        const char* name;
        mode_t mode;
        const char* text;
    } const cases[] = {
        {"plain", S_IFREG | 0644, "...A."}, {".hidden", S_IFREG | 0444, "H.RA."},
        {"dir", S_IFDIR | 0755, "....D"},   {".config", S_IFDIR | 0555, "H.R.D"},
        {"pipe", S_IFIFO | 0644, ".S..."},  {"socket", S_IFSOCK | 0600, ".S..."},
        {"link", S_IFLNK | 0777, "....."},  {"device", S_IFCHR | 0444, ".SR.."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributesText(platform::fileAttributesOf(c.name, c.mode)).toStdString(), c.text) << c.name;
    EXPECT_EQ(ExtensionText("notes.txt").toStdString(), ".txt");
    EXPECT_EQ(ExtensionText("archive.tar.gz").toStdString(), ".gz");
    EXPECT_EQ(ExtensionText("README").toStdString(), "");
    EXPECT_EQ(VirtualTypeText("Trash").toStdString(), "Recycle Bin");
    EXPECT_EQ(VirtualTypeText("RECYCLED").toStdString(), "Recycle Bin");
    EXPECT_EQ(VirtualTypeText("Computer").toStdString(), "System Folder");
}

TEST_F(FolderListTest, ColumnTextsOfRealFiles)
{
    makeFile(at("notes.txt"), 1536);
    makeFile(at(".secret"), 0);
    chmod(at(".secret").c_str(), 0444);
    makeFolder(at("folder.d"));
    fs::create_symlink(at("missing"), at("dangling"));
    fs::create_symlink(at("loop"), at("loop"));
    auto list = makeList(root(), true);
    list->SetShowHidden(true);
    struct Row {
        const char* name;
        const char* extension;
        const char* size;
        const char* attributes;
    } const rows[] =
        {
            {"notes.txt", ".txt", "1KB", "...A."}, {".secret", ".secret", "0KB", "H.RA."},
            {"folder.d", ".d", "", "....D"},       {"dangling", "", "0KB", "....."},
            {"loop", "", "0KB", "....."},  // a link to itself is a link that leads nowhere
        };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const int row = rowOf(*list, r.name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->ItemText(row, cnExtension).toStdString(), r.extension);
        EXPECT_EQ(list->ItemText(row, cnSize).toStdString(), r.size);
        EXPECT_EQ(list->ItemText(row, cnAttributes).toStdString(), r.attributes);
    }
    const int notes = rowOf(*list, "notes.txt");
    struct stat st {};
    ASSERT_EQ(stat(at("notes.txt").c_str(), &st), 0);
    EXPECT_EQ(list->ItemData(notes).Modified, st.st_mtime);
    const QString when = list->ItemText(notes, cnModified);
    EXPECT_EQ(when, ModifiedText(st.st_mtime));
    EXPECT_EQ(when.count(u':'), 1) << when.toStdString();  // hours and minutes, no seconds
    EXPECT_FALSE(list->ItemText(notes, cnType).isEmpty());
    EXPECT_EQ(list->ItemText(rowOf(*list, "folder.d"), cnType).toStdString(), "Folder");
}

TEST_F(FolderListTest, AFiveGibibyteSparseFileShowsAndSortsByItsWholeSize)
{
    const std::string big = at("big.img");
    makeFile(big, 0);
    ASSERT_EQ(truncate(big.c_str(), 5LL << 30), 0);
    makeFile(at("small.bin"), 2048);
    auto list = makeList(root());
    const int row = rowOf(*list, "big.img");
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->ItemData(row).Size, 5LL << 30);
    EXPECT_EQ(list->ItemText(row, cnSize).toStdString(), "5242880KB");
    list->SetSortColumn(cnSize);
    list->SetSortOrder(soDescending);  // smaller first, under the size rule
    EXPECT_EQ(captions(*list), (Names{"small.bin", "big.img"}));
}

TEST_F(FolderListTest, AFreshListIsInNameOrderWithoutRegardToCase)
{
    for (const char* name : {"delta", "Bravo", "alpha", "Charlie"}) makeFile(at(name));
    auto list = makeList(root());
    EXPECT_EQ(captions(*list), (Names{"alpha", "Bravo", "Charlie", "delta"}));
    // A refill is in enumeration order again, whatever the sort column.
    list->SetSortOrder(soDescending);
    EXPECT_EQ(captions(*list), (Names{"delta", "Charlie", "Bravo", "alpha"}));
    list->RefreshList();
    EXPECT_EQ(captions(*list), (Names{"alpha", "Bravo", "Charlie", "delta"}));
}

// On the desktop of the temporary home: its virtual items and the files of its Desktop folder.
TEST_F(FolderListTest, SortRulesWithTheGroupRulesAndTheDescendingReversal)
{
    const std::string desktop = platform::desktopFolder();
    makeFolder(desktop + "/Zfolder");
    makeFolder(desktop + "/afolder");
    makeFile(desktop + "/five.txt", 5 * 1024);
    makeFile(desktop + "/one.doc", 1024);
    makeFile(desktop + "/b.txt", 3 * 1024);
    auto list = makeList("");
    list->FolderColumns().SetVisible(cnExtension, true);
    const Names virtualFirst{"Computer", "Network", "Trash"};
    auto withVirtual = [&](Names rest) {
        Names all = virtualFirst;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // Home is a file-system folder; the other three places are not.
    struct Case {
        const char* name;
        TColumnName column;
        TColumnSortOrder order;
        Names expected;
    } const cases[] = {
        {"name ascending", cnName, soAscending,
         withVirtual({"afolder", "Home", "Zfolder", "b.txt", "five.txt", "one.doc"})},
        {"size ascending: larger first", cnSize, soAscending,
         withVirtual({"afolder", "Home", "Zfolder", "five.txt", "b.txt", "one.doc"})},
        {"extension ascending", cnExtension, soAscending,
         withVirtual({"afolder", "Home", "Zfolder", "one.doc", "five.txt", "b.txt"})},  // ties keep their order
        {"name descending: files first, places last",
         cnName,
         soDescending,
         {"one.doc", "five.txt", "b.txt", "Zfolder", "Home", "afolder", "Trash", "Network", "Computer"}},
        {"size descending",
         cnSize,
         soDescending,
         {"one.doc", "b.txt", "five.txt", "Zfolder", "Home", "afolder", "Trash", "Network", "Computer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->SetSortColumn(c.column);
        list->SetSortOrder(c.order);
        EXPECT_EQ(list->SortColumn(), c.column);
        EXPECT_EQ(captions(*list), c.expected);
    }
    EXPECT_EQ(list->ItemText(rowOf(*list, "Trash"), cnType).toStdString(), "Recycle Bin");
    EXPECT_EQ(list->ItemText(rowOf(*list, "Computer"), cnType).toStdString(), "System Folder");

    // Unsorted compares nothing; a hidden column cannot become the sort column.
    list->SetSortOrder(soUnSorted);
    EXPECT_EQ(list->CompareItems(0, 1), 0);
    list->SetSortOrder(soAscending);
    list->SetSortColumn(cnName);
    list->SetSortColumn(cnAttributes);
    EXPECT_EQ(list->SortColumn(), cnName);
    EXPECT_LT(list->CompareItems(rowOf(*list, "Computer"), rowOf(*list, "b.txt")), 0);
    EXPECT_GT(list->CompareItems(rowOf(*list, "one.doc"), rowOf(*list, "Zfolder")), 0);
}

TEST_F(FolderListTest, HeaderClicksToggleTheOrderOfTheCurrentColumnOnly)
{
    for (const char* name : {"a", "b"}) makeFile(at(name));
    auto list = makeList(root());
    const int size = list->ColumnIndex(cnSize);
    struct Step {
        int column;
        TColumnSortOrder order;
    } const steps[] = {{0, soDescending},    {0, soAscending},    {size, soAscending},
                       {size, soDescending}, {size, soAscending}, {0, soAscending}};
    for (const auto& s : steps) {
        list->ListColumnClick(s.column);
        EXPECT_EQ(list->SortColumnIndex(), s.column);
        EXPECT_EQ(list->SortOrder(), s.order);
    }
    list->SetSortOrder(soUnSorted);
    list->ListColumnClick(0);
    EXPECT_EQ(list->SortOrder(), soDescending);
}

TEST_F(FolderListTest, RefreshKeepsTheSelectionByCaption)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) makeFile(at(name));
    auto list = makeList(root());
    list->RefreshList();
    EXPECT_TRUE(selected(*list).empty());  // nothing before, nothing after

    select(*list, {"b.txt"});
    makeFile(at("0 new.txt"));
    list->RefreshList();
    EXPECT_EQ(selected(*list), Names{"b.txt"});
    EXPECT_EQ(list->GetSelectedPath(1), at("b.txt"));

    fs::remove(at("b.txt"));
    list->RefreshList();
    EXPECT_EQ(selected(*list), Names{"0 new.txt"});  // gone: the first item
}

TEST_F(FolderListTest, TheMaskFiltersFilesAndFoldersByName)
{
    for (const char* name : {"a.txt", "B.TXT", "c.doc", "d.bin"}) makeFile(at(name));
    makeFolder(at("sub"));
    makeFolder(at("docs.txt"));
    auto list = makeList(root());
    struct Case {
        std::string mask;
        std::string stored;
        Names shown;
    } const cases[] = {
        {"*.txt", "*.txt", {"a.txt", "B.TXT", "docs.txt"}},
        {"*.txt;*.doc", "*.txt;*.doc", {"a.txt", "B.TXT", "c.doc", "docs.txt"}},
        {"   ", "*.*", {"a.txt", "B.TXT", "c.doc", "d.bin", "docs.txt", "sub"}},
        {" \t", "*.*", {"a.txt", "B.TXT", "c.doc", "d.bin", "docs.txt", "sub"}},
        {"?.bin", "?.bin", {"d.bin"}},
        {"*", "*", {"a.txt", "B.TXT", "c.doc", "d.bin", "docs.txt", "sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        list->SetFileMask(c.mask);
        EXPECT_EQ(list->FileMask(), c.stored);
        EXPECT_EQ(captions(*list), c.shown);
    }
}

TEST_F(FolderListTest, ShowFlagsHiddenFoldersAndVirtualItems)
{
    makeFile(at("file"));
    makeFile(at(".dot"));
    makeFolder(at("folder"));
    auto list = makeList(root());
    EXPECT_EQ(captions(*list), (Names{"file", "folder"}));
    list->SetShowHidden(true);
    EXPECT_EQ(captions(*list), (Names{".dot", "file", "folder"}));
    list->SetShowFolders(false);
    EXPECT_EQ(captions(*list), (Names{".dot", "file"}));

    auto desktop = makeList("");
    EXPECT_GE(rowOf(*desktop, "Trash"), 0);
    desktop->SetShowVirtualFolders(false);
    EXPECT_LT(rowOf(*desktop, "Trash"), 0);
    EXPECT_GE(rowOf(*desktop, "Home"), 0);  // a file-system folder stays
}

TEST_F(FolderListTest, SelectedPathsCountsAndLists)
{
    for (const char* name : {"a", "b", "c"}) makeFile(at(name));
    auto list = makeList(root());
    EXPECT_EQ(list->GetSelectedPath(1), "");
    EXPECT_EQ(list->GetSelectedCount(), 0);
    list->SetMultiSelect(true);
    int changes = 0;
    list->OnSelectionChange = [&](TFolderEnumerator* sender) {
        EXPECT_EQ(sender, list.get());
        ++changes;
    };
    select(*list, {"c", "a"});
    EXPECT_GE(changes, 1);
    EXPECT_EQ(list->GetSelectedCount(), 2);
    EXPECT_EQ(list->GetSelectedPath(1), at("a"));  // item order
    EXPECT_EQ(list->GetSelectedPath(2), at("c"));
    EXPECT_EQ(list->GetSelectedPath(3), "");
    EXPECT_EQ(list->GetSelectedPath(0), "");
    platform::ConstPidl pidls[3] = {};
    ASSERT_EQ(list->GetSelectedPidls(pidls), 2);
    EXPECT_EQ(pidls[0], list->ItemData(rowOf(*list, "a")).RelativePidl.get());
    EXPECT_EQ(pidls[1], list->ItemData(rowOf(*list, "c")).RelativePidl.get());

    auto desktop = makeList("");
    select(*desktop, {"Computer"});
    EXPECT_EQ(desktop->GetSelectedCount(), 1);
    EXPECT_EQ(desktop->GetSelectedPath(1), "");  // no file-system path
}

TEST_F(FolderListTest, ReportAndIconViewsShareTheItemsAndTheSelectionAndLinksCarryTheirOverlay)
{
    makeFile(at("plain.txt"));
    fs::create_symlink(at("plain.txt"), at("link.txt"));
    auto list = makeList(root());
    select(*list, {"plain.txt"});
    EXPECT_EQ(list->View(), static_cast<QAbstractItemView*>(list->ReportView()));
    for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
        list->SetViewStyle(style);
        EXPECT_EQ(list->View()->isVisibleTo(list.get()), true);
        EXPECT_EQ(selected(*list), Names{"plain.txt"}) << style;
    }
    const auto& link = list->Model()->Item(rowOf(*list, "link.txt"));
    EXPECT_TRUE(link.Data.Attributes & platform::SFGAO_LINK);
    EXPECT_EQ(link.Overlay, platform::kOverlayLink);
    EXPECT_EQ(list->Model()->Item(rowOf(*list, "plain.txt")).Overlay, 0);
    EXPECT_EQ(list->Model()->Item(rowOf(*list, "link.txt")).Image,
              list->Model()->Item(rowOf(*list, "plain.txt")).Image);
    // Icons come from the small list in report view and the large one in icon view.
    list->SetViewStyle(vsReport);
    EXPECT_EQ(list->View()->iconSize().width(), platform::SystemImageList::small().iconSize());
    list->SetViewStyle(vsIcon);
    EXPECT_EQ(list->View()->iconSize().width(), platform::SystemImageList::large().iconSize());
    list->SetViewStyle(vsSmallIcon);
    EXPECT_EQ(list->View()->iconSize().width(), platform::SystemImageList::small().iconSize());
}

TEST_F(FolderListTest, FolderTextThatDoesNotParseLeavesTheListAsItWas)
{
    makeFile(at("kept"));
    auto list = makeList(root());
    list->SetFolder(root() + "/does not exist");
    EXPECT_EQ(list->Folder(), root() + "/does not exist");
    EXPECT_EQ(captions(*list), Names{"kept"});
    std::string shown;
    EXPECT_TRUE(platform::SHGetPathFromIDList(list->FolderPidl(), &shown));
    EXPECT_EQ(shown, root());
}

TEST_F(FolderListTest, OddNamesAreShownLegibly)
{
    const std::string latin1 = "caf\xE9.txt";
    makeFile(at(latin1));
    makeFile(at("two\nlines"));
    auto list = makeList(root());
    const auto names = captions(*list);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(list->ItemCaption(0), QString::fromUtf8("caf\xEF\xBF\xBD.txt"));  // a stand-in for the odd byte
    EXPECT_EQ(list->ItemCaption(1), QStringLiteral("two\nlines"));
    // Shown on one line, with a mark for the break.
    EXPECT_EQ(list->Model()->data(list->Model()->index(1, 0), Qt::DisplayRole).toString(),
              QString::fromUtf8("two\u2424lines"));
    select(*list, {names[0]});
    EXPECT_EQ(list->GetSelectedPath(1), at(latin1));  // the real name
}

}  // namespace
}  // namespace quarda::test
