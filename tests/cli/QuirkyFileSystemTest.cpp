// The operations on file systems short of what ext4 offers, as the tests' own FUSE file system
// makes them: no rename that refuses to replace (sshfs answers EINVAL), no hard links (FAT),
// times in whole even seconds (FAT), a disk that fills up. Each must work, or fail saying why,
// and lose nothing.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "support/CaseName.h"
#include "support/QuirkyMount.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::runQuarda;
using quarda::test::writeFile;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class QuirkyFileSystemTest : public quarda::test::TemporaryHomeTest {
protected:
    QuirkyFileSystemTest() : fastKdf_("QUARDA_TEST_FAST_KDF", "1") {}
    std::string drive() const { return (home() / "drive").string(); }
    // The folder under the mount, where the files are made without going through it.
    std::string backing() const { return drive() + ".backing"; }
    Strings entries() const
    {
        // A file removed while open stays under a hidden name until the kernel tells the file
        // system it was released, which comes after the program has ended.
        const auto hidden = [this] {
            for (const auto& e : fs::directory_iterator(drive()))
                if (e.path().filename().string().rfind(".fuse_hidden", 0) == 0) return true;
            return false;
        };
        for (int i = 0; i < 1000 && hidden(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Strings names;
        for (const auto& e : fs::directory_iterator(drive())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    quarda::test::CliResult run(const Strings& args) { return runQuarda(args, "pw\n", drive()); }

private:
    quarda::test::ScopedEnvironment fastKdf_;
};

struct Quirks {
    const char* name;
    Strings options;
};

// Failures name the case, not the record's bytes.
void PrintTo(const Quirks& quirks, std::ostream* out) { *out << quirks.name; }

class EveryOperationTest : public QuirkyFileSystemTest, public ::testing::WithParamInterface<Quirks> {};

TEST_P(EveryOperationTest, WorksAndLeavesNothingBehind)
{
    const quarda::test::QuirkyMount mount(drive(), GetParam().options);
    if (!mount.mounted()) GTEST_SKIP() << mount.whyNot();
    const std::string contents(300 * 1024, 'q');
    writeFile(drive() + "/a.bin", contents);
    auto r = run({"encrypt", "--password-stdin", "--mode", "128", "a.bin"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(entries(), Strings{"a.bin.Quarda128"});
    r = run({"convert", "--password-stdin", "--yes", "a.bin.Quarda128"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(entries(), (Strings{"a.bin.Quarda128", "a.bin.Quarda25"}));
    r = run({"decrypt", "--password-stdin", "a.bin.Quarda128"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(drive() + "/a.bin"), contents);
    fs::remove(drive() + "/a.bin");
    r = run({"decrypt", "--password-stdin", "--delete-encrypted", "a.bin.Quarda25"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(drive() + "/a.bin"), contents);
    EXPECT_EQ(entries(), (Strings{"a.bin", "a.bin.Quarda128"}));
}

INSTANTIATE_TEST_SUITE_P(Quirky, EveryOperationTest,
                         ::testing::Values(Quirks{"NoRenameNoReplace", {"--no-rename-noreplace"}},
                                           Quirks{"NoRenameNoReplaceNoLinks", {"--no-rename-noreplace", "--no-links"}},
                                           Quirks{"NoLinksCoarseTimes", {"--no-links", "--coarse-times"}}),
                         quarda::test::DescribedBy<&Quirks::name>());

// Where times are whole seconds, a write of the same size within the same tick changes neither
// size nor time: the contents are compared, and the user's write is not lost.
TEST_F(QuirkyFileSystemTest, ASameSizeWriteIsSeenWhereTimesAreCoarse)
{
    const quarda::test::QuirkyMount mount(drive(), {"--no-links", "--coarse-times"});
    if (!mount.mounted()) GTEST_SKIP() << mount.whyNot();
    for (const char* point : {"engine-done", "placed", "original-removed"}) {
        SCOPED_TRACE(point);
        writeFile(drive() + "/notes.txt", "version one of the notes\n");
        const int fd = ::open((drive() + "/notes.txt").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const auto r = quarda::test::runQuardaChangingAt({"encrypt", "--password-stdin", "--mode", "128", "notes.txt"},
                                                         "pw\n", drive(), point,
                                                         [&] { ASSERT_EQ(::pwrite(fd, "VERSION", 7, 0), 7); });
        ::close(fd);
        ASSERT_NE(r.exitCode, -1) << r.err;
        EXPECT_NE(r.exitCode, 0) << r.err;
        EXPECT_EQ(readFile(drive() + "/notes.txt"), "VERSION one of the notes\n");
        EXPECT_EQ(entries(), Strings{"notes.txt"}) << r.err;
    }
}

// A disk that fills up while the working copy is made (no hard links to share the contents) is
// told as a full disk, as on any other file system, and nothing is lost or left.
TEST_F(QuirkyFileSystemTest, AFullDiskIsToldAsAFullDisk)
{
    fs::create_directories(backing());
    const std::string contents(256 * 1024, 'z');
    writeFile(backing() + "/big.bin", contents);
    writeFile(backing() + "/other.bin", contents);
    {
        const quarda::test::QuirkyMount roomy(drive(), {"--no-links"});
        if (!roomy.mounted()) GTEST_SKIP() << roomy.whyNot();
        ASSERT_EQ(run({"encrypt", "--password-stdin", "--mode", "128", "other.bin"}).exitCode, 0);
    }
    const std::string encrypted = readFile(backing() + "/other.bin.Quarda128");
    const quarda::test::QuirkyMount full(drive(), {"--no-links", "--space", "65536"});
    if (!full.mounted()) GTEST_SKIP() << full.whyNot();
    for (const Strings& args : {Strings{"encrypt", "--password-stdin", "--mode", "128", "big.bin"},
                                Strings{"decrypt", "--password-stdin", "other.bin.Quarda128"}}) {
        const auto r = run(args);
        EXPECT_NE(r.exitCode, 0) << args[0];
        EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << args[0] << ": " << r.err;
        EXPECT_EQ(r.err.find("Rename failed"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Fatal error"), std::string::npos) << r.err;
        // The file that could not be written is the one named.
        EXPECT_NE(r.err.find(args[0] == "encrypt" ? "\"big.bin.Quarda128\"" : "\"other.bin\""), std::string::npos)
            << r.err;
    }
    EXPECT_EQ(entries(), (Strings{"big.bin", "other.bin.Quarda128"}));
    EXPECT_EQ(readFile(drive() + "/big.bin"), contents);
    EXPECT_EQ(readFile(drive() + "/other.bin.Quarda128"), encrypted);
}

}  // namespace
