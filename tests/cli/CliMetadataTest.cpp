// quarda keeps what a file carried besides its bytes: a round trip gives back the access control
// list, the user attributes, the mode and the modification time to the nanosecond. On a file
// system of the test's own, run as an ordinary user.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "CliFolderTest.h"
#include "CliRunner.h"
#include "support/FileAttributes.h"
#include "support/OrdinaryUser.h"
#include "support/OwnFileSystem.h"
#include "support/Processes.h"
#include "support/TestEnvironment.h"

namespace quarda::test {

namespace {

class CliMetadataTest : public CliFolderTest {
protected:
    void SetUp() override
    {
        if (!haveProgram("setfacl") || !haveProgram("getfacl")) GTEST_SKIP() << "no setfacl and getfacl (acl)";
        if (!files_.mounted()) GTEST_SKIP() << files_.whyNot();
    }
    CliResult run(const std::vector<std::string>& args) { return runQuarda(args, "pw\n", folder()); }

    OwnFileSystem files_{OwnFileSystem::Kind::Attributes, folder()};
};

TEST_F(CliMetadataTest, ARoundTripKeepsTheListAttributesAndTheTimeToTheNanosecond)
{
    const std::string plain = path("notes.txt");
    writeFile(plain, "my notes");
    ASSERT_EQ(::chown(plain.c_str(), ::geteuid(), kGroup), 0);
    ASSERT_EQ(::chmod(plain.c_str(), 0640), 0);
    setAccessList(plain, onlyTheNamedUserReads());
    setAttribute(plain, "user.project", "apollo");
    setTimes(plain, {1600000000, 0}, {1234567890, 987654321});
    const std::string list = accessList(plain);

    const auto expectKept = [&](const std::string& file) {
        SCOPED_TRACE(file);
        EXPECT_EQ(accessList(file), list);
        EXPECT_TRUE(readableAs(file, kNamedUser, kNamedUser));
        EXPECT_FALSE(readableAs(file, kGroupMember, kGroup)) << "its group may read it";
        EXPECT_EQ(attribute(file, "user.project"), "apollo");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
        EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
    };

    const ScopedOrdinaryUser user;
    if (!user.programsToo()) GTEST_SKIP() << "programs would run with root's privileges";
    auto r = run({"encrypt", "--password-stdin", "notes.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("lacks"), std::string::npos) << r.err;
    expectKept(plain + ".Quarda128");

    r = run({"decrypt", "--password-stdin", "--delete-encrypted", "notes.txt.Quarda128"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(plain), "my notes");
    expectKept(plain);
}

TEST_F(CliMetadataTest, WhereTheFileSystemTakesNoAttributesTheFileIsDecryptedAndTheLossToldOnce)
{
    const OwnFileSystem bare(OwnFileSystem::Kind::NoAttributes, (home() / "bare").string());
    if (!bare.mounted()) GTEST_SKIP() << bare.whyNot();
    writeFile(path("notes.txt"), "my notes");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "notes.txt"}).exitCode, 0);
    const std::string encrypted = path("notes.txt.Quarda128");
    setAccessList(encrypted, onlyTheNamedUserReads());
    setAttribute(encrypted, "user.project", "apollo");
    const std::string link = (home() / "bare" / "notes.txt.Quarda128").string();
    ASSERT_EQ(::symlink(encrypted.c_str(), link.c_str()), 0);

    const ScopedOrdinaryUser user;
    if (!user.programsToo()) GTEST_SKIP() << "programs would run with root's privileges";
    const auto r = run({"decrypt", "--password-stdin", link});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile((home() / "bare" / "notes.txt").string()), "my notes");
    const std::string told = "quarda: \"notes.txt\" lacks the access control list and the extended attribute "
                             "user.project of \"notes.txt.Quarda128\": its file system did not take them\n";
    EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("lacks"), r.err.rfind("lacks")) << "told more than once: " << r.err;
}

// -o makes the file elsewhere, here on a file system that holds no attributes.
TEST_F(CliMetadataTest, OutputOntoAFileSystemWithoutAttributesIsMadeAndTheLossToldOnce)
{
    const OwnFileSystem bare(OwnFileSystem::Kind::NoAttributes, (home() / "bare").string());
    if (!bare.mounted()) GTEST_SKIP() << bare.whyNot();
    writeFile(path("notes.txt"), "my notes");
    setAttribute(path("notes.txt"), "user.project", "apollo");
    setTimes(path("notes.txt"), {1600000000, 0}, {1234567890, 987654321});
    const std::string encrypted = (home() / "bare" / "notes.txt.Quarda128").string();

    const ScopedOrdinaryUser user;
    if (!user.programsToo()) GTEST_SKIP() << "programs would run with root's privileges";
    auto r = run({"encrypt", "--password-stdin", "-o", encrypted, "notes.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "quarda: \"notes.txt.Quarda128\" lacks the extended attribute user.project of \"notes.txt\": "
                     "its file system did not take it\n");
    struct stat st {};
    ASSERT_EQ(::stat(encrypted.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);

    // Back onto the file system that holds them: nothing more is lost, and nothing is told.
    r = run({"decrypt", "--password-stdin", "-o", path("again.txt"), encrypted});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(path("again.txt")), "my notes");
    EXPECT_EQ(r.err.find("lacks"), std::string::npos) << r.err;
    ASSERT_EQ(::stat(path("again.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
}

}  // namespace

}  // namespace quarda::test
