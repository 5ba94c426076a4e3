// What a new file is given of the file it stands for, on real files of a file system that holds
// access control lists and user attributes, and of one that holds neither.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/FileDescriptor.h"
#include "platform/FileMetadata.h"
#include "platform/Files.h"
#include "platform/ShortfallText.h"
#include "support/FileAttributes.h"
#include "support/OrdinaryUser.h"
#include "support/OwnFileSystem.h"
#include "support/Processes.h"
#include "support/TestEnvironment.h"

using quarda::platform::describeShortfall;
using quarda::platform::FileDescriptor;
using quarda::platform::FileMetadata;
using quarda::platform::MetadataShortfall;
using quarda::test::accessList;
using quarda::test::attribute;
using quarda::test::haveProgram;
using quarda::test::kGroup;
using quarda::test::kGroupMember;
using quarda::test::kNamedUser;
using quarda::test::OwnFileSystem;
using quarda::test::readableAs;
using quarda::test::setAccessList;
using quarda::test::setAttribute;
using quarda::test::setTimes;
using quarda::test::statusOf;
using quarda::test::writeFile;

namespace {

class FileMetadataTest : public quarda::test::TemporaryHomeTest {
protected:
    void SetUp() override
    {
        if (!haveProgram("setfacl") || !haveProgram("getfacl")) GTEST_SKIP() << "no setfacl and getfacl (acl)";
        if (!files_.mounted()) GTEST_SKIP() << files_.whyNot();
    }

    std::string folder() const { return (home() / "files").string(); }
    std::string path(const std::string& name) const { return folder() + "/" + name; }

    // Writes a new file of contents and gives it the metadata of from, as the callers do: after
    // the last write.
    void makeFrom(const std::string& from, const std::string& to, const std::string& contents,
                  FileMetadata::Owner owner = FileMetadata::Owner::Keep)
    {
        FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(in.valid()) << from;
        const FileMetadata metadata(in.get());
        FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        ASSERT_TRUE(out.valid()) << to;
        ASSERT_TRUE(quarda::platform::writeAll(out.get(), contents));
        metadata.applyTo(out.get(), owner);
    }

    MetadataShortfall missing(const std::string& from, const std::string& to)
    {
        FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
        FileDescriptor out(::open(to.c_str(), O_RDONLY | O_CLOEXEC));
        return FileMetadata(in.get()).missingOn(out.get());
    }

    OwnFileSystem files_{OwnFileSystem::Kind::Attributes, folder()};
};

TEST_F(FileMetadataTest, ANewFileGetsTheListAttributesModeOwnerAndTimes)
{
    const std::string original = path("report.txt");
    writeFile(original, "the report");
    ASSERT_EQ(::chown(original.c_str(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(original.c_str(), 0640), 0);
    // Readable by one named user and not by the file's group, whose bits show the mask.
    setAccessList(original, quarda::test::onlyTheNamedUserReads());
    setAttribute(original, "user.comment", "reviewed");
    setAttribute(original, "user.binary", std::string("\0\x01\xff", 3));
    setAttribute(original, "user.large", std::string(3000, 'x'));
    setTimes(original, {1600000000, 111111111}, {1500000000, 123456789});
    ASSERT_TRUE(readableAs(original, kNamedUser, kNamedUser));
    ASSERT_FALSE(readableAs(original, kGroupMember, kGroup));

    const std::string copy = path("report.new");
    makeFrom(original, copy, "the new version");

    EXPECT_EQ(accessList(copy), accessList(original));
    EXPECT_TRUE(readableAs(copy, kNamedUser, kNamedUser));
    EXPECT_FALSE(readableAs(copy, kGroupMember, kGroup)) << "the group gained access";
    for (const char* name : {"user.comment", "user.binary", "user.large"})
        EXPECT_EQ(attribute(copy, name), attribute(original, name)) << name;
    const struct stat st = statusOf(copy);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, kGroup);
    EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(st.st_atim.tv_sec, 1600000000);
    EXPECT_EQ(st.st_atim.tv_nsec, 111111111);
    EXPECT_TRUE(missing(original, copy).empty()) << describeShortfall(missing(original, copy));
}

TEST_F(FileMetadataTest, SetIdBitsAndAnotherOwnerAreGiven)
{
    const std::string original = path("tool");
    writeFile(original, "#!/bin/sh\n");
    ASSERT_EQ(::chown(original.c_str(), kNamedUser, kGroup), 0);
    ASSERT_EQ(::chmod(original.c_str(), 06750), 0);

    makeFrom(original, path("tool.new"), "#!/bin/sh\necho new\n");
    const struct stat st = statusOf(path("tool.new"));
    EXPECT_EQ(st.st_uid, kNamedUser);
    EXPECT_EQ(st.st_gid, kGroup);
    EXPECT_EQ(st.st_mode & 07777, 06750u) << "the change of owner cleared the set-id bits";

    makeFrom(original, path("tool.copy"), "copied", FileMetadata::Owner::Leave);
    EXPECT_EQ(statusOf(path("tool.copy")).st_uid, ::geteuid()) << "a copy belongs to whoever made it";
}

TEST_F(FileMetadataTest, AListTheFolderWouldGiveGivesWayToTheOriginals)
{
    // The file predates the folder's default list: a named user may not read it, nor may one
    // after its new version is in place.
    const std::string original = path("diary.txt");
    writeFile(original, "dear diary");
    ASSERT_EQ(::chmod(original.c_str(), 0600), 0);
    setAccessList(folder(), "u:" + std::to_string(kNamedUser) + ":rwx", true);

    makeFrom(original, path("diary.new"), "dear diary, again");
    EXPECT_EQ(attribute(path("diary.new"), "system.posix_acl_access"), "(none)");
    EXPECT_EQ(statusOf(path("diary.new")).st_mode & 07777, 0600u);
    EXPECT_FALSE(readableAs(path("diary.new"), kNamedUser, kNamedUser));
    EXPECT_TRUE(missing(original, path("diary.new")).empty());
}

TEST_F(FileMetadataTest, AFolderKeepsItsDefaultList)
{
    const std::string original = path("shared");
    const std::string copy = path("shared copy");
    ASSERT_EQ(::mkdir(original.c_str(), 0750), 0);
    setAccessList(original, "u:" + std::to_string(kNamedUser) + ":rx", true);
    setAccessList(original, "u:" + std::to_string(kNamedUser) + ":rx");
    ASSERT_EQ(::mkdir(copy.c_str(), 0700), 0);
    {
        FileDescriptor in(::open(original.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        FileDescriptor out(::open(copy.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        FileMetadata(in.get()).applyTo(out.get());
    }
    EXPECT_EQ(accessList(copy, true), accessList(original, true));
    EXPECT_EQ(accessList(copy), accessList(original));
    EXPECT_EQ(statusOf(copy).st_mode & 07777, statusOf(original).st_mode & 07777);
}

// A file system without attributes takes the new file, and says through missingOn what it
// could not keep; the group gets no more than the list granted it.
TEST_F(FileMetadataTest, WhereTheFileSystemHoldsNoListTheGroupGainsNothing)
{
    const OwnFileSystem bare(OwnFileSystem::Kind::NoAttributes, (home() / "bare").string());
    if (!bare.mounted()) GTEST_SKIP() << bare.whyNot();
    const std::string original = path("plan.txt");
    writeFile(original, "the plan");
    ASSERT_EQ(::chmod(original.c_str(), 0664), 0);
    setAccessList(original, "u:" + std::to_string(kNamedUser) + ":rw,g::r,m::rw");
    setAttribute(original, "user.origin", "mail");
    setAttribute(original, "user.tag", "work");
    setTimes(original, {1500000000, 5}, {1500000000, 987654321});

    const std::string elsewhere = (home() / "bare" / "plan.txt").string();
    makeFrom(original, elsewhere, "the plan");
    const struct stat st = statusOf(elsewhere);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "the group keeps only what the list gave it";
    EXPECT_EQ(st.st_mtim.tv_nsec, 987654321) << "times are kept where attributes are not";

    const MetadataShortfall lost = missing(original, elsewhere);
    EXPECT_TRUE(lost.accessControlList);
    EXPECT_FALSE(lost.permissions) << "narrowed for the lost list, which is what is told";
    EXPECT_EQ(lost.attributes, (std::vector<std::string>{"user.origin", "user.tag"}));
    EXPECT_EQ(describeShortfall(lost), "the access control list and the extended attributes user.origin, user.tag");
}

TEST(MetadataShortfall, DescribesWhatWasLost)
{
    const struct {
        MetadataShortfall lost;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{true, false, {}}, "the permissions"},
        {{false, true, {}}, "the access control list"},
        {{false, false, {"user.a"}}, "the extended attribute user.a"},
        {{true, false, {"user.a", "security.b"}}, "the permissions and the extended attributes user.a, security.b"},
        {{true, true, {"user.a"}}, "the permissions, the access control list and the extended attribute user.a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describeShortfall(c.lost), c.text);
        EXPECT_EQ(c.lost.empty(), std::string(c.text).empty()) << c.text;
    }
}

}  // namespace
