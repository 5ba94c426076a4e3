// The shell's copy and move across file systems keep what files and folders carry besides their
// bytes; onto a file system that does not take it, they still copy, and say once what is missing.
// On file systems of the test's own, as an ordinary user.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "platform/shell/fileops/ShellFileOperation.h"
#include "support/FileAttributes.h"
#include "support/OrdinaryUser.h"
#include "support/OwnFileSystem.h"
#include "support/Processes.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

using platform::FileOperationKind;

class CopyMetadataTest : public TemporaryHomeTest {
protected:
    CopyMetadataTest() : installed_(dialogs_) {}
    void SetUp() override
    {
        if (!haveProgram("setfacl") || !haveProgram("getfacl")) GTEST_SKIP() << "no setfacl and getfacl (acl)";
        if (!source_.mounted()) GTEST_SKIP() << source_.whyNot();
    }
    std::string src(const std::string& name) const { return (home() / "src" / name).string(); }

    // Makes a file readable by its owner and one named user and not by its group, with an
    // attribute and a time of nine digits.
    void guard(const std::string& path)
    {
        ASSERT_EQ(::chown(path.c_str(), ::geteuid(), kGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        setAccessList(path, onlyTheNamedUserReads());
        setAttribute(path, "user.origin", "mail");
        setTimes(path, {1600000000, 0}, {1500000000, 123456789});
    }

    platform::FileOperationResult run(FileOperationKind kind, std::vector<std::string> sources,
                                      const std::string& target)
    {
        platform::FileOperationRequest r;
        r.owner = &owner_;
        r.kind = kind;
        r.sources = std::move(sources);
        r.target = target;
        r.flags = platform::FOF_SILENT;
        return platform::runFileOperation(r);
    }

    OwnFileSystem source_{OwnFileSystem::Kind::Attributes, (home() / "src").string()};
    platform::ScriptedDialogs dialogs_;
    platform::ScopedDialogs installed_;
    QWidget owner_;
};

TEST_F(CopyMetadataTest, CopyAndMoveToAnotherFileSystemKeepListsAttributesModeAndTimes)
{
    const OwnFileSystem target(OwnFileSystem::Kind::Attributes, (home() / "dst").string());
    if (!target.mounted()) GTEST_SKIP() << target.whyNot();
    const ScopedOrdinaryUser user;
    ASSERT_TRUE(user.active());
    std::filesystem::create_directory(src("shared"));
    writeFile(src("shared/letter.txt"), "dear reader");
    guard(src("shared/letter.txt"));
    setAccessList(src("shared"), "u:" + std::to_string(kNamedUser) + ":rx", true);
    const std::string fileList = accessList(src("shared/letter.txt"));
    const std::string folderDefaults = accessList(src("shared"), true);

    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        const std::string dst = (home() / "dst" / (move ? "moved" : "copied")).string();
        std::filesystem::create_directory(dst);
        const auto r = run(move ? FileOperationKind::Move : FileOperationKind::Copy, {src("shared")}, dst);
        ASSERT_EQ(r.code, 0) << (r.errors.empty() ? "" : r.errors.front());
        const std::string letter = dst + "/shared/letter.txt";
        EXPECT_EQ(readFile(letter), "dear reader");
        EXPECT_EQ(accessList(letter), fileList);
        EXPECT_TRUE(readableAs(letter, kNamedUser, kNamedUser));
        EXPECT_FALSE(readableAs(letter, kGroupMember, kGroup)) << "the group gained access";
        EXPECT_EQ(attribute(letter, "user.origin"), "mail");
        EXPECT_EQ(statusOf(letter).st_mtim.tv_nsec, 123456789);
        EXPECT_EQ(statusOf(letter).st_gid, move ? kGroup : ::getegid()) << "a move keeps the group, a copy not";
        EXPECT_EQ(accessList(dst + "/shared", true), folderDefaults);
        EXPECT_TRUE(dialogs_.notices().empty()) << dialogs_.notices().front();
    }
    EXPECT_FALSE(std::filesystem::exists(src("shared")));
}

// Root's moves keep another person's file theirs; a copy is root's.
TEST_F(CopyMetadataTest, AMoveKeepsTheOwnerAndACopyBelongsToWhoMadeIt)
{
    const OwnFileSystem target(OwnFileSystem::Kind::Attributes, (home() / "dst").string());
    if (!target.mounted()) GTEST_SKIP() << target.whyNot();
    writeFile(src("theirs.txt"), "theirs");
    ASSERT_EQ(::chown(src("theirs.txt").c_str(), kNamedUser, kGroup), 0);

    ASSERT_EQ(run(FileOperationKind::Copy, {src("theirs.txt")}, (home() / "dst").string()).code, 0);
    EXPECT_EQ(statusOf((home() / "dst" / "theirs.txt").string()).st_uid, ::geteuid());
    std::filesystem::create_directory(home() / "dst" / "moved");
    ASSERT_EQ(run(FileOperationKind::Move, {src("theirs.txt")}, (home() / "dst" / "moved").string()).code, 0);
    const struct stat moved = statusOf((home() / "dst" / "moved" / "theirs.txt").string());
    EXPECT_EQ(moved.st_uid, kNamedUser);
    EXPECT_EQ(moved.st_gid, kGroup);
}

TEST_F(CopyMetadataTest, OntoAFileSystemWithoutAttributesTheCopiesAreMadeAndTheLossIsToldOnce)
{
    const OwnFileSystem bare(OwnFileSystem::Kind::NoAttributes, (home() / "stick").string());
    if (!bare.mounted()) GTEST_SKIP() << bare.whyNot();
    const ScopedOrdinaryUser user;
    ASSERT_TRUE(user.active());
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        writeFile(src(name), name);
        guard(src(name));
    }
    writeFile(src("plain.txt"), "nothing special");

    const auto r = run(FileOperationKind::Copy, {src("a.txt"), src("b.txt"), src("c.txt"), src("plain.txt")},
                       (home() / "stick").string());
    ASSERT_EQ(r.code, 0) << (r.errors.empty() ? "" : r.errors.front());
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        const std::string copy = (home() / "stick" / name).string();
        EXPECT_EQ(readFile(copy), name);
        EXPECT_EQ(statusOf(copy).st_mode & 07777, 0600u) << name << ": the group keeps only what the list gave it";
        EXPECT_EQ(statusOf(copy).st_mtim.tv_nsec, 123456789) << name;
    }
    EXPECT_EQ(dialogs_.notices(), std::vector<std::string>{"\"a.txt\" and 2 other items copied to \"stick\" lack the "
                                                           "access control list and the extended attribute "
                                                           "user.origin of the originals: its file system did not "
                                                           "take them"});
    EXPECT_TRUE(dialogs_.shown().empty());
}

}  // namespace
}  // namespace quarda::test
