// The namespace over a temporary tree of real files and folders.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "platform/WideText.h"
#include "platform/shell/Allocator.h"
#include "platform/shell/ContextMenu.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/ItemData.h"
#include "platform/shell/Locations.h"
#include "platform/shell/PopupMenu.h"
#include "platform/shell/ShellFolder.h"
#include "shell/EnumGlobals.h"
#include "support/OrdinaryUser.h"
#include "support/TestEnvironment.h"

using namespace quarda;
using namespace quarda::platform;
using quarda::platform::items::OwnedPidl;
namespace fs = std::filesystem;

namespace {

const std::string kOddName = std::string("caf\xE9-\xFF.bin");  // Latin-1 bytes, not UTF-8

class Namespace : public test::TemporaryHomeTest {
protected:
    void SetUp() override
    {
        root_ = (home() / "tree").string();
        fs::create_directories(root_ + "/sub/inner");
        fs::create_directories(root_ + "/empty");
        for (const char* name : {"a.txt", "B.doc", "b.doc", ".hidden", "sub/x.txt"}) touch(root_ + "/" + name);
        touch(root_ + "/" + kOddName);
        fs::create_directory_symlink(root_ + "/sub", root_ + "/link");
        fs::create_symlink(root_ + "/loop", root_ + "/loop");  // a link to itself
        fs::create_symlink(root_ + "/missing", root_ + "/broken");
        ASSERT_TRUE(com::succeeded(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop_.put()))));
        absolute_ = parse(root_);
        ASSERT_TRUE(absolute_);
        ASSERT_TRUE(com::succeeded(desktop_->BindToObject(absolute_.get(), nullptr, IID_IShellFolder, folder_.put())));
    }

    static void touch(const std::string& path) { std::ofstream(path) << "x"; }

    OwnedPidl parse(const std::string& path)
    {
        Pidl out = nullptr;
        const std::u16string wide = toWide(path);
        if (com::failed(desktop_->ParseDisplayName(nullptr, nullptr, wide.c_str(), nullptr, &out, nullptr)))
            return OwnedPidl();
        return OwnedPidl(out);
    }

    std::set<std::string> names(IShellFolder* folder, std::uint32_t flags)
    {
        std::set<std::string> out;
        com::ComPtr<IEnumIDList> e;
        if (com::failed(folder->EnumObjects(nullptr, flags, reinterpret_cast<IEnumIDList**>(e.put())))) return out;
        Pidl item = nullptr;
        std::uint32_t got = 0;
        while (e->Next(1, &item, &got) == com::S_OK) {
            OwnedPidl own(item);
            std::string name;
            shell::GetDisplayName(folder, item, SHGDN_NORMAL, name);
            out.insert(name);
        }
        return out;
    }

    static OwnedPidl child(const std::string& name) { return OwnedPidl(items::makeOne(items::Kind::Entry, name)); }

    std::uint32_t attributes(const std::string& name, std::uint32_t wanted = ~0u)
    {
        OwnedPidl item = child(name);
        ConstPidl one = item.get();
        std::uint32_t a = wanted;
        if (com::failed(folder_->GetAttributesOf(1, &one, &a))) return 0;
        return a;
    }

    std::string root_;
    com::ComPtr<IShellFolder> desktop_;
    com::ComPtr<IShellFolder> folder_;
    OwnedPidl absolute_;
};

}  // namespace

TEST_F(Namespace, EnumerationFlagsChooseFoldersFilesAndHidden)
{
    const std::set<std::string> folders{"sub", "empty", "link"};
    const std::set<std::string> files{"a.txt", "B.doc", "b.doc", kOddName, "loop", "broken"};
    std::set<std::string> all = folders;
    all.insert(files.begin(), files.end());
    std::set<std::string> allHidden = all;
    allHidden.insert(".hidden");
    struct Case {
        std::uint32_t flags;
        std::set<std::string> expected;
    } cases[] = {
        {SHCONTF_FOLDERS, folders},
        {SHCONTF_NONFOLDERS, files},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, all},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, allHidden},
    };
    for (auto& c : cases) EXPECT_EQ(names(folder_.get(), c.flags), c.expected) << std::hex << c.flags;
}

TEST_F(Namespace, AFileSystemFolderEnumeratesInNameOrderWithoutRegardToCase)
{
    for (const char* name : {"Zeta", "alpha", "Beta", "beta", "_under", "10", "9", "gamma.d"})
        touch(root_ + "/" + name);
    com::ComPtr<IEnumIDList> e;
    ASSERT_TRUE(
        com::succeeded(folder_->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                                            reinterpret_cast<IEnumIDList**>(e.put()))));
    auto listed = [&] {
        std::vector<std::string> order;
        Pidl item = nullptr;
        std::uint32_t got = 0;
        while (e->Next(1, &item, &got) == com::S_OK) {
            OwnedPidl own(item);
            order.emplace_back(items::first(item)->name);
        }
        return order;
    };
    const std::vector<std::string> expected{".hidden", "10",      "9",    "_under", "a.txt",  "alpha",
                                            "B.doc",   "b.doc",   "Beta", "beta",   "broken", kOddName,
                                            "empty",   "gamma.d", "link", "loop",   "sub",    "Zeta"};
    EXPECT_EQ(listed(), expected);
    // Reset reads the folder again, in the same order.
    touch(root_ + "/Apple");
    ASSERT_EQ(e->Reset(), com::S_OK);
    auto again = expected;
    again.insert(again.begin() + 6, "Apple");
    EXPECT_EQ(listed(), again);
}

TEST_F(Namespace, AttributesDescribeEachKindOfEntry)
{
    struct Case {
        const char* name;
        std::uint32_t set;
        std::uint32_t clear;
    } cases[] = {
        {"a.txt", SFGAO_FILESYSTEM | SFGAO_CANRENAME | SFGAO_CANDELETE, SFGAO_FOLDER | SFGAO_LINK | SFGAO_HIDDEN},
        {"sub", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER, SFGAO_LINK},
        {"empty", SFGAO_FOLDER | SFGAO_FILESYSTEM, SFGAO_HASSUBFOLDER},
        {"link", SFGAO_FOLDER | SFGAO_LINK, 0},
        {"loop", SFGAO_LINK | SFGAO_FILESYSTEM, SFGAO_FOLDER},
        {"broken", SFGAO_LINK, SFGAO_FOLDER},
        {".hidden", SFGAO_HIDDEN, SFGAO_FOLDER},
    };
    for (auto& c : cases) {
        const std::uint32_t a = attributes(c.name);
        EXPECT_EQ(a & c.set, c.set) << c.name;
        EXPECT_EQ(a & c.clear, 0u) << c.name;
    }
    EXPECT_EQ(attributes("gone"), 0u);
    EXPECT_TRUE(shell::ItemHasAttributes(folder_.get(), child("sub").get(), SFGAO_FOLDER));
    EXPECT_FALSE(shell::ItemHasAttributes(folder_.get(), child("a.txt").get(), SFGAO_FOLDER));
}

TEST_F(Namespace, DisplayNamesComeInAllThreeKinds)
{
    auto item = child("a.txt");
    StrRet name;
    ASSERT_TRUE(com::succeeded(folder_->GetDisplayNameOf(item.get(), SHGDN_NORMAL, &name)));
    EXPECT_EQ(name.uType, STRRET_OFFSET);
    std::string text;
    EXPECT_TRUE(shell::GetDisplayName(folder_.get(), item.get(), SHGDN_NORMAL, text));
    EXPECT_EQ(text, "a.txt");

    ASSERT_TRUE(com::succeeded(folder_->GetDisplayNameOf(item.get(), SHGDN_FORPARSING, &name)));
    EXPECT_EQ(name.uType, STRRET_WSTR);
    shellAllocator().Free(name.pOleStr);
    EXPECT_TRUE(shell::GetDisplayName(folder_.get(), item.get(), SHGDN_FORPARSING, text));
    EXPECT_EQ(text, root_ + "/a.txt") << "no trailing zero is kept";

    OwnedPidl computer(items::makeOne(items::Kind::Computer, {}));
    ASSERT_TRUE(com::succeeded(desktop_->GetDisplayNameOf(computer.get(), SHGDN_NORMAL, &name)));
    EXPECT_EQ(name.uType, STRRET_CSTR);
    EXPECT_TRUE(shell::GetDisplayName(desktop_.get(), computer.get(), SHGDN_NORMAL, text));
    EXPECT_EQ(text, "Computer");

    // A four-character name through the wide kind stays four characters.
    touch(root_ + "/abcd");
    EXPECT_TRUE(shell::GetDisplayName(folder_.get(), child("abcd").get(), SHGDN_INFOLDER | SHGDN_FORPARSING, text));
    EXPECT_EQ(text.size(), 4u);
}

TEST_F(Namespace, NamesThatAreNotUtf8SurviveEveryRoundTrip)
{
    EXPECT_TRUE(names(folder_.get(), SHCONTF_NONFOLDERS).count(kOddName));
    OwnedPidl full(shell::ConcatPidls(absolute_.get(), child(kOddName).get(), &shellAllocator()));
    std::string path;
    ASSERT_TRUE(SHGetPathFromIDList(full.get(), &path));
    EXPECT_EQ(path, root_ + "/" + kOddName);
    std::string parsing;
    EXPECT_TRUE(shell::GetDisplayName(folder_.get(), child(kOddName).get(), SHGDN_FORPARSING, parsing));
    EXPECT_EQ(parsing, path);
    OwnedPidl again = parse(path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(shell::PidlsEqual(again.get(), full.get()));
}

TEST_F(Namespace, ParseAndBindReachTheSameFolder)
{
    OwnedPidl sub = parse(root_ + "/sub/");
    ASSERT_TRUE(sub);
    com::ComPtr<IShellFolder> byAbsolute, byChild;
    shell::BindAbsoluteFolder(sub.get(), byAbsolute);
    shell::BindSubFolder(child("sub").get(), folder_.get(), byChild);
    ASSERT_TRUE(byAbsolute);
    ASSERT_TRUE(byChild);
    EXPECT_EQ(names(byAbsolute.get(), SHCONTF_NONFOLDERS), (std::set<std::string>{"x.txt"}));
    EXPECT_EQ(names(byChild.get(), SHCONTF_FOLDERS), (std::set<std::string>{"inner"}));

    struct Refusal {
        const char* what;
        std::string relative;
    } refusals[] = {{"a file", "a.txt"}, {"a loop", "loop"}, {"nothing", "nowhere"}};
    for (auto& r : refusals) {
        com::ComPtr<IShellFolder> none;
        shell::BindSubFolder(child(r.relative).get(), folder_.get(), none);
        EXPECT_FALSE(none) << r.what;
    }
    com::ComPtr<IShellFolder> none;
    OwnedPidl empty(items::make({}));
    shell::BindAbsoluteFolder(empty.get(), none);
    EXPECT_FALSE(none) << "the desktop's own empty list does not bind";
    EXPECT_FALSE(parse(root_ + "/nowhere"));
    EXPECT_FALSE(parse("relative/path"));
}

TEST_F(Namespace, RenameRefusesToReplaceAndReportsToTheOwner)
{
    Pidl renamed = nullptr;
    const std::u16string c = toWide("c.txt");
    ASSERT_TRUE(com::succeeded(folder_->SetNameOf(nullptr, child("a.txt").get(), c.c_str(), SHGDN_NORMAL, &renamed)));
    OwnedPidl own(renamed);
    EXPECT_TRUE(shell::PidlsEqual(renamed, child("c.txt").get()));
    EXPECT_TRUE(fs::exists(root_ + "/c.txt"));
    EXPECT_FALSE(fs::exists(root_ + "/a.txt"));

    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    QWidget owner;
    struct Case {
        const char* name;
        HResult expected;
    } cases[] = {{"B.doc", HRESULT_ALREADY_EXISTS}, {"x/y", com::E_FAIL}, {"", com::E_FAIL}, {"..", com::E_FAIL}};
    for (auto& k : cases) {
        const std::u16string wide = toWide(k.name);
        EXPECT_EQ(folder_->SetNameOf(&owner, child("c.txt").get(), wide.c_str(), SHGDN_NORMAL, nullptr), k.expected)
            << k.name;
    }
    EXPECT_EQ(dialogs.shown().size(), 4u);
    EXPECT_TRUE(fs::exists(root_ + "/c.txt"));
    EXPECT_EQ(test::readFile(root_ + "/B.doc"), "x");
}

TEST_F(Namespace, CompareTellsDistinctItemsApart)
{
    auto cmp = [&](const std::string& a, const std::string& b) {
        return compareOrder(folder_->CompareIDs(0, child(a).get(), child(b).get()));
    };
    EXPECT_EQ(cmp("a.txt", "a.txt"), 0);
    EXPECT_LT(cmp("a.txt", "B.doc"), 0) << "letter case is folded for the order";
    EXPECT_NE(cmp("B.doc", "b.doc"), 0) << "but two names differing in case are two files";
    EXPECT_GT(cmp("sub", "a.txt"), 0);
    OwnedPidl sub = parse(root_ + "/sub");
    EXPECT_EQ(shell::ComparePidls(sub.get(), sub.get()), 0);
    EXPECT_NE(shell::ComparePidls(sub.get(), absolute_.get()), 0);
    EXPECT_EQ(shell::ComparePidls(nullptr, sub.get()), 0);
}

TEST_F(Namespace, UnreadableAndVanishingFolders)
{
    fs::create_directories(root_ + "/locked");
    chmod((root_ + "/locked").c_str(), 0);
    com::ComPtr<IShellFolder> locked;
    shell::BindSubFolder(child("locked").get(), folder_.get(), locked);
    ASSERT_TRUE(locked) << "binding does not read the folder";
    {
        test::ScopedOrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.active());
        com::ComPtr<IEnumIDList> e;
        const HResult hr = locked->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS,
                                               reinterpret_cast<IEnumIDList**>(e.put()));
        EXPECT_EQ(hr, HRESULT_ACCESS_DENIED);
    }
    chmod((root_ + "/locked").c_str(), 0700);

    // A folder emptied and removed while it is listed ends the listing without harm.
    fs::create_directories(root_ + "/going");
    for (int i = 0; i < 200; ++i) touch(root_ + "/going/f" + std::to_string(i));
    com::ComPtr<IShellFolder> going;
    shell::BindSubFolder(child("going").get(), folder_.get(), going);
    ASSERT_TRUE(going);
    com::ComPtr<IEnumIDList> list;
    ASSERT_TRUE(
        com::succeeded(going->EnumObjects(nullptr, SHCONTF_NONFOLDERS, reinterpret_cast<IEnumIDList**>(list.put()))));
    com::ComPtr<IEnumIDListDetails> details;
    ASSERT_TRUE(com::succeeded(list->QueryInterface(IID_IEnumIDListDetails, details.put())));
    Pidl item = nullptr;
    ItemDetails d;
    ASSERT_EQ(details->NextWithDetails(&item, &d), com::S_OK);
    shellAllocator().Free(item);
    fs::remove_all(root_ + "/going");
    int more = 0;
    while (details->NextWithDetails(&item, &d) == com::S_OK) {
        shellAllocator().Free(item);
        ++more;
    }
    EXPECT_LT(more, 199);
    com::ComPtr<IEnumIDList> after;
    EXPECT_TRUE(
        com::failed(going->EnumObjects(nullptr, SHCONTF_NONFOLDERS, reinterpret_cast<IEnumIDList**>(after.put()))));
}

TEST_F(Namespace, SpecialFoldersAndTheDesktopRoot)
{
    Pidl list = nullptr;
    ASSERT_TRUE(com::succeeded(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &list)));
    EXPECT_EQ(shell::GetPidlSize(list), 2);
    shellAllocator().Free(list);

    std::string path;
    struct Case {
        int csidl;
        bool hasPath;
        std::string path;
    } cases[] = {
        {CSIDL_DRIVES, false, ""},
        {CSIDL_NETWORK, false, ""},
        {CSIDL_BITBUCKET, false, ""},
        {CSIDL_PERSONAL, true, home().string()},
        {CSIDL_STARTMENU, true, home().string() + "/.local/share/applications"},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(com::succeeded(SHGetSpecialFolderLocation(nullptr, c.csidl, &list))) << c.csidl;
        OwnedPidl own(list);
        EXPECT_EQ(SHGetPathFromIDList(list, &path), c.hasPath) << c.csidl;
        if (c.hasPath) {
            EXPECT_EQ(path, fs::path(c.path).lexically_normal().string()) << c.csidl;
        }
    }
    EXPECT_TRUE(com::failed(SHGetSpecialFolderLocation(nullptr, 999, &list)));

    fs::create_directories(home() / "Desktop");
    touch((home() / "Desktop" / "note.txt").string());
    const auto top = names(desktop_.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    for (const char* n : {"Home", "Computer", "Trash", "Network", "note.txt"}) EXPECT_TRUE(top.count(n)) << n;
    OwnedPidl note(items::makeOne(items::Kind::Entry, "note.txt"));
    EXPECT_TRUE(SHGetPathFromIDList(note.get(), &path));
    EXPECT_EQ(path, (home() / "Desktop" / "note.txt").string());

    // The computer lists the root volume, and every listed volume is a folder with a path.
    ASSERT_TRUE(com::succeeded(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &list)));
    OwnedPidl drives(list);
    com::ComPtr<IShellFolder> computer;
    shell::BindAbsoluteFolder(drives.get(), computer);
    ASSERT_TRUE(computer);
    EXPECT_TRUE(names(computer.get(), SHCONTF_FOLDERS).count("File System (/)") ||
                !names(computer.get(), SHCONTF_FOLDERS).empty());
}

TEST_F(Namespace, FileInformationNamesTypesAndIcons)
{
    OwnedPidl text(shell::ConcatPidls(absolute_.get(), child("a.txt").get(), &shellAllocator()));
    OwnedPidl doc(shell::ConcatPidls(absolute_.get(), child("B.doc").get(), &shellAllocator()));
    OwnedPidl sub(shell::ConcatPidls(absolute_.get(), child("sub").get(), &shellAllocator()));
    touch(root_ + "/other.txt");
    OwnedPidl text2(shell::ConcatPidls(absolute_.get(), child("other.txt").get(), &shellAllocator()));
    std::string type;
    shell::GetTypeName(text.get(), type);
    EXPECT_FALSE(type.empty());
    shell::GetTypeName(sub.get(), type);
    EXPECT_EQ(type, "Folder");
    EXPECT_EQ(shell::GetNormalIconIndex(text.get()), shell::GetNormalIconIndex(text2.get()));
    EXPECT_NE(shell::GetNormalIconIndex(text.get()), shell::GetNormalIconIndex(sub.get()));
    int normal = 0, open = 0;
    shell::GetIconIndices(sub.get(), normal, open);
    EXPECT_NE(normal, open) << "a folder has its own open icon";
    ShFileInfo info;
    EXPECT_NE(SHGetFileInfo(reinterpret_cast<const char*>(doc.get()), 0, &info, sizeof info,
                            SHGFI_PIDL | SHGFI_DISPLAYNAME),
              0u);
    EXPECT_STREQ(info.szDisplayName, "B.doc");
    EXPECT_NE(SHGetFileInfo("", 0, &info, sizeof info, 0x4101), 0u) << "the small system list";
}

TEST_F(Namespace, ContextMenuStartsWithTheDefaultCommand)
{
    auto item = child("a.txt");
    ConstPidl one = item.get();
    com::ComPtr<IContextMenu> menu;
    ASSERT_TRUE(com::succeeded(folder_->GetUIObjectOf(nullptr, 1, &one, IID_IContextMenu, nullptr, menu.put())));
    PopupMenu* popup = CreatePopupMenu();
    ASSERT_TRUE(com::succeeded(menu->QueryContextMenu(popup, 0, 0, 0x7FFF, CMF_EXPLORE)));
    std::vector<std::string> texts;
    for (const auto& e : popup->entries())
        if (!e.separator) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Open", "Open &With...", "Cu&t", "&Copy", "&Paste", "Rena&me",
                                               "&Delete", "P&roperties"}));
    EXPECT_TRUE(popup->entries().front().isDefault);
    EXPECT_EQ(GetMenuItemID(popup, 0), 0u);
    DestroyMenu(popup);

    popup = CreatePopupMenu();
    menu->QueryContextMenu(popup, 0, 0, 0x7FFF, CMF_DEFAULTONLY);
    EXPECT_EQ(GetMenuItemCount(popup), 1);
    DestroyMenu(popup);

    CmInvokeCommandInfo info;
    {
        ScriptedDialogs dialogs;
        ScopedDialogs scope(dialogs);
        info.lpVerb = static_cast<std::uintptr_t>(ShellCommand::Properties);
        EXPECT_EQ(menu->InvokeCommand(&info), com::S_OK);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].text.find("Name: a.txt"), std::string::npos);
    }

    // Rename asks a person for the name, then renames through the folder.
    ScriptedDialogs person;
    ScopedDialogs asking(person);
    person.answerNewName("renamed.txt");
    const char verb[] = "Rename";
    info.lpVerb = reinterpret_cast<std::uintptr_t>(verb);
    EXPECT_EQ(menu->InvokeCommand(&info), com::S_OK);
    EXPECT_EQ(person.namesAskedFor(), std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(fs::exists(root_ + "/renamed.txt"));
}
