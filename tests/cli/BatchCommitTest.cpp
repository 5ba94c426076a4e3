// Several files in one call share their last steps: one flush of the file system holds all
// their contents before any takes its name, and each folder is flushed once before the
// originals go and once after. A kill anywhere in between loses
// nothing, and the next run leaves nothing of ours behind.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <gtest/gtest.h>

#include "CliFolderTest.h"
#include "CliRunner.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::runQuarda;
using quarda::test::writeFile;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class BatchCommitTest : public quarda::test::CliFolderTest {
protected:
    Strings names(int count, const std::string& suffix = "") const
    {
        Strings out;
        for (int i = 0; i < count; ++i) out.push_back("f" + std::to_string(i) + ".txt" + suffix);
        return out;
    }
    // The flushes of one run: of files, of whole file systems and of folders.
    std::tuple<int, int, int> flushesOf(const Strings& args)
    {
        const std::string log = (home() / "flushes").string();
        fs::remove(log);
        const quarda::test::ScopedEnvironment counting("QUARDA_TEST_FLUSH_LOG", log);
        const auto r = runQuarda(args, "pw\n", folder());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(log);
        int files = 0, fileSystems = 0, folders = 0;
        for (std::string line; std::getline(in, line);)
            (line == "file" ? files : line == "file system" ? fileSystems : folders)++;
        return {files, fileSystems, folders};
    }
};

TEST_F(BatchCommitTest, ABatchFlushesItsFileSystemOnceAndEachFolderTwice)
{
    for (const auto& name : names(10)) writeFile(folder() + "/" + name, "contents of " + name);
    // The settings store is made by the first run that reads a setting; its flushes are not counted.
    writeFile(home().string() + "/warm-up", "x");
    ASSERT_EQ(runQuarda({"encrypt", "--password-stdin", "warm-up"}, "pw\n", home().string()).exitCode, 0);

    Strings encrypt = {"encrypt", "--password-stdin", "--mode", "128"};
    for (const auto& name : names(10)) encrypt.push_back(name);
    EXPECT_EQ(flushesOf(encrypt), std::make_tuple(0, 1, 2));
    EXPECT_EQ(entries(false), names(10, ".Quarda128"));

    Strings decrypt = {"decrypt", "--password-stdin", "--delete-encrypted"};
    for (const auto& name : names(10, ".Quarda128")) decrypt.push_back(name);
    EXPECT_EQ(flushesOf(decrypt), std::make_tuple(0, 1, 2));
    EXPECT_EQ(entries(false), names(10));
    for (const auto& name : names(10)) EXPECT_EQ(readFile(folder() + "/" + name), "contents of " + name);

    // One file alone: its own contents, its name, its original's removal.
    EXPECT_EQ(flushesOf({"encrypt", "--password-stdin", "--mode", "128", "f0.txt"}), std::make_tuple(1, 0, 2));
    EXPECT_EQ(entries(true), Strings{});
}

// Killed once the results' contents are on disk and before any has its name, or once the names
// are on disk and before any original went: every file is whole under its names, and the next
// run finishes the work and leaves nothing of ours.
TEST_F(BatchCommitTest, AKillBeforeTheOriginalsGoLosesNothing)
{
    for (const char* point : {"durable", "placed"}) {
        SCOPED_TRACE(point);
        fs::remove_all(folder());
        fs::create_directory(folder());
        for (const auto& name : names(5)) writeFile(folder() + "/" + name, "contents of " + name);
        Strings encrypt = {"encrypt", "--password-stdin", "--mode", "128", "--yes"};
        for (const auto& name : names(5)) encrypt.push_back(name);
        {
            const quarda::test::ScopedEnvironment stop("QUARDA_TEST_STOP_AT", point);
            EXPECT_EQ(runQuarda(encrypt, "pw\n", folder()).exitCode, 128 + 9);
        }
        Strings left = names(5);
        if (std::string(point) == "placed")
            for (const auto& name : names(5, ".Quarda128")) left.push_back(name);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(entries(false), left);
        for (const auto& name : names(5)) EXPECT_EQ(readFile(folder() + "/" + name), "contents of " + name);

        const auto r = runQuarda(encrypt, "pw\n", folder());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(entries(false), names(5, ".Quarda128"));
        EXPECT_EQ(entries(true), Strings{}) << "nothing of the killed run is left";
    }
}

}  // namespace
