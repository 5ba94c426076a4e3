// The encrypted file keeps what the plain file carried besides its bytes, and the decrypted file
// what the encrypted one carried: a round trip gives back the access control list, the user
// attributes, the mode and the modification time to the nanosecond. On a file system of the
// test's own, as an ordinary user.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"
#include "support/CaseName.h"
#include "support/FileAttributes.h"
#include "support/OwnFileSystem.h"
#include "support/Processes.h"

namespace quarda::test {

namespace {

constexpr timespec kModified = {1500000000, 123456789};

class MetadataKeptTest : public OperationsTest {
protected:
    void SetUp() override
    {
        if (!haveProgram("setfacl") || !haveProgram("getfacl")) GTEST_SKIP() << "no setfacl and getfacl (acl)";
        if (!files_.mounted()) GTEST_SKIP() << files_.whyNot();
        if (!user_.active()) GTEST_SKIP() << "cannot run as an ordinary user";
    }

    // Makes the file readable by its owner and one named user, not by its group, with two
    // attributes and a modification time of nine digits.
    std::string guard(const std::string& file)
    {
        EXPECT_EQ(::chown(file.c_str(), ::geteuid(), kGroup), 0);
        EXPECT_EQ(::chmod(file.c_str(), 0640), 0);
        setAccessList(file, onlyTheNamedUserReads());
        setAttribute(file, "user.origin", "mail");
        setAttribute(file, "user.tag", "work");
        setTimes(file, {1600000000, 0}, kModified);
        guardedList_ = accessList(file);
        return file;
    }

    // What the guarded file had, on this one.
    void expectGuarded(const std::string& file)
    {
        SCOPED_TRACE(file);
        EXPECT_EQ(accessList(file), guardedList_);
        EXPECT_TRUE(readableAs(file, kNamedUser, kNamedUser));
        EXPECT_FALSE(readableAs(file, kGroupMember, kGroup)) << "its group may read it";
        EXPECT_EQ(attribute(file, "user.origin"), "mail");
        EXPECT_EQ(attribute(file, "user.tag"), "work");
        const struct stat st = statusOf(file);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_gid, kGroup);
        EXPECT_EQ(st.st_mtim.tv_sec, kModified.tv_sec);
        EXPECT_EQ(st.st_mtim.tv_nsec, kModified.tv_nsec);
    }

    OwnFileSystem files_{OwnFileSystem::Kind::Attributes, folder()};
    ScopedOrdinaryUser user_;
    std::string guardedList_;
};

struct RoundTrip {
    const char* name;
    int mode;
    RemoveMode removeMode;
    bool unnamedFiles;  // the engines write an unnamed file, or (as where there are none) a named one
};

class MetadataRoundTripTest : public MetadataKeptTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(MetadataRoundTripTest, EncryptionAndDecryptionKeepTheListAttributesModeAndTime)
{
    const RoundTrip& c = GetParam();
    std::optional<ScopedEnvironment> noUnnamed;
    if (!c.unnamedFiles) noUnnamed.emplace("QUARDA_TEST_NO_UNNAMED_FILES", "1");

    const std::string plain = guard(make("report.txt", "the quarterly report"));
    ASSERT_TRUE(imEncryptFile(context(c.mode), plain, "pw", "pw"));
    const std::string encrypted = plain + (c.mode == 25 ? kExtension25 : kExtension128);
    expectGuarded(encrypted);

    ASSERT_TRUE(imDecryptFile(context(c.mode), encrypted, "pw", c.removeMode, false));
    EXPECT_EQ(readFile(plain), "the quarterly report");
    expectGuarded(plain);
    if (c.removeMode == RemoveMode::KeepEncrypted) expectGuarded(encrypted);
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_TRUE(dialogs.notices().empty()) << dialogs.notices().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetadataRoundTripTest,
    ::testing::Values(RoundTrip{"Strong engine, encrypted file consumed", 128, RemoveMode::DeleteEncrypted, true},
                      RoundTrip{"Strong engine, encrypted file kept", 128, RemoveMode::KeepEncrypted, true},
                      RoundTrip{"Weak engine, encrypted file kept", 25, RemoveMode::KeepEncrypted, true},
                      RoundTrip{"Without unnamed files", 128, RemoveMode::DeleteEncrypted, false}),
    DescribedBy<&RoundTrip::name>());

TEST_F(MetadataKeptTest, TheConvertedCopyKeepsWhatTheEncryptedFileCarried)
{
    const std::string encrypted = guard(makeEncrypted("plan.txt", "the plan", 128, "pw"));
    ASSERT_TRUE(imConvertFile(context(), encrypted, "pw"));
    expectGuarded(path("plan.txt") + kExtension25);
    expectGuarded(encrypted);
    EXPECT_TRUE(dialogs.notices().empty());
}

// Decryption that keeps the encrypted version reads through a link, and makes the plain file
// beside the link: here on a file system that holds no attributes. The plain file is made all
// the same, its group gains nothing, and the person is told once what it lacks.
TEST_F(MetadataKeptTest, WhereTheFileSystemTakesNoAttributesTheResultIsMadeAndTheLossToldOnce)
{
    const OwnFileSystem bare(OwnFileSystem::Kind::NoAttributes, (home() / "bare").string());
    if (!bare.mounted()) GTEST_SKIP() << bare.whyNot();
    const std::string encrypted = guard(makeEncrypted("report.txt", "the report", 128, "pw"));
    const std::string link = (home() / "bare" / "report.txt.Quarda128").string();
    ASSERT_EQ(::symlink(encrypted.c_str(), link.c_str()), 0);
    const std::string told = "\"report.txt\" lacks the access control list and the extended attributes user.origin, "
                             "user.tag of \"report.txt.Quarda128\": its file system did not take them";

    ASSERT_TRUE(imDecryptFile(context(), link, "pw", RemoveMode::KeepEncrypted, false));
    const std::string plain = (home() / "bare" / "report.txt").string();
    EXPECT_EQ(readFile(plain), "the report");
    EXPECT_EQ(statusOf(plain).st_mode & 07777, 0600u) << "the group keeps only what the list gave it";
    EXPECT_EQ(statusOf(plain).st_mtim.tv_nsec, kModified.tv_nsec);
    EXPECT_EQ(dialogs.notices(), std::vector<std::string>{told});
    EXPECT_TRUE(dialogs.texts().empty());
    expectGuarded(encrypted);

    dialogs.clear();
    ASSERT_TRUE(imConvertFile(context(), link, "pw"));
    EXPECT_EQ(dialogs.notices(),
              std::vector<std::string>{"\"report.txt.Quarda25\" lacks the access control list and the extended "
                                       "attributes user.origin, user.tag of \"report.txt.Quarda128\": its file "
                                       "system did not take them"});
}

}  // namespace

}  // namespace quarda::test
