// encrypt -r and decrypt -r over a tree: regular files only, never through a link, what is
// passed over said once, one derivation for the walk, and every file whole under a name the
// user sees whatever stops it.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "support/OrdinaryUser.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::runQuarda;
using quarda::test::writeFile;
namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class TreeTest : public quarda::test::TemporaryHomeTest {
protected:
    TreeTest() : fastKdf_("QUARDA_TEST_FAST_KDF", "1")
    {
        fs::create_directories(path("tree/sub/deeper"));
        fs::create_directories(path("outside"));
        for (const auto& [name, contents] : plain) writeFile(path(name), contents);
        writeFile(path("outside/secret"), "outside the tree");
        fs::create_symlink(path("outside/secret"), path("tree/link to a file"));
        fs::create_directory_symlink(path("outside"), path("tree/sub/link to a folder"));
    }
    std::string folder() const { return home().string(); }
    std::string path(const std::string& name) const { return folder() + "/" + name; }
    quarda::test::CliResult run(const Strings& args) { return runQuarda(args, "pw\n", folder()); }
    // Every name under the tree, links as links.
    Strings namesUnder(const std::string& name) const
    {
        Strings names;
        for (const auto& e : fs::recursive_directory_iterator(path(name)))
            names.push_back(e.path().lexically_relative(path(name)).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::map<std::string, std::string> plain = {
        {"tree/a.txt", "first"},
        {"tree/sub/b.txt", "second"},
        {"tree/sub/deeper/c d.txt", "third"},
    };

private:
    quarda::test::ScopedEnvironment fastKdf_;
};

TEST_F(TreeTest, EncryptsAndDecryptsTheRegularFilesOfATreeAndNothingBeyondIt)
{
    writeFile(path("foreign.Quarda128"), "not ours");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "tree/a.txt"}).exitCode, 0);
    writeFile(path("tree/a.txt"), "first");  // beside its encrypted version, which -r passes over
    fs::rename(path("foreign.Quarda128"), path("tree/sub/foreign.Quarda128"));

    auto r = run({"encrypt", "-r", "--password-stdin", "--yes", "tree"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "tree/a.txt.Quarda128\ntree/sub/b.txt.Quarda128\ntree/sub/deeper/c d.txt.Quarda128\n"
                     "tree/sub/foreign.Quarda128.Quarda128\n");
    // Each skip once, with its reason.
    for (const char* said : {"quarda: tree/link to a file: skipped, a symbolic link, not followed\n",
                             "quarda: tree/sub/link to a folder: skipped, a symbolic link, not followed\n",
                             "quarda: tree/a.txt.Quarda128: skipped, already encrypted\n"}) {
        const auto at = r.err.find(said);
        EXPECT_NE(at, std::string::npos) << said << r.err;
        EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << said << r.err;
    }
    EXPECT_EQ(readFile(path("outside/secret")), "outside the tree");
    EXPECT_TRUE(fs::is_symlink(path("tree/link to a file")));
    // All of it one batch: one derivation salt (header bytes 20..35) for every file.
    const std::string salt = readFile(path("tree/sub/b.txt.Quarda128")).substr(20, 16);
    EXPECT_EQ(readFile(path("tree/sub/deeper/c d.txt.Quarda128")).substr(20, 16), salt);

    writeFile(path("tree/sub/other.Quarda25"), "not ours either");
    r = run({"decrypt", "-r", "--password-stdin", "--delete-encrypted", "--yes", "tree"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("quarda: tree/sub/other.Quarda25: skipped, not encrypted by Quarda\n"), std::string::npos)
        << r.err;
    for (const auto& [name, contents] : plain) EXPECT_EQ(readFile(path(name)), contents) << name;
    EXPECT_EQ(namesUnder("tree"),
              (Strings{"a.txt", "link to a file", "sub", "sub/b.txt", "sub/deeper", "sub/deeper/c d.txt",
                       "sub/foreign.Quarda128", "sub/link to a folder", "sub/other.Quarda25"}));
}

// What an ordinary user may not read: a folder is passed over and said so, a file is refused by
// its operation; the rest of the walk goes on.
TEST_F(TreeTest, WhatCannotBeReadIsToldAndTheWalkGoesOn)
{
    fs::create_directory(path("tree/closed"));
    writeFile(path("tree/closed/inside"), "x");
    fs::permissions(path("tree/closed"), fs::perms::none);
    fs::permissions(path("tree/sub/b.txt"), fs::perms::none);
    const quarda::test::ScopedOrdinaryUser user;
    if (!user.programsToo()) GTEST_SKIP() << "programs would run with root's privileges";
    const auto r = run({"encrypt", "-r", "--password-stdin", "tree"});
    fs::permissions(path("tree/closed"), fs::perms::owner_all);
    EXPECT_NE(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("quarda: tree/closed: skipped, a folder that could not be read"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quarda: tree/sub/b.txt: "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "tree/a.txt.Quarda128\ntree/sub/deeper/c d.txt.Quarda128\n");
    EXPECT_EQ(readFile(path("tree/closed/inside")), "x");
}

// On a terminal the walk shows one line for all its files, counting them, not a line per file.
TEST_F(TreeTest, AWalkShowsOneProgressLineThatCountsTheFiles)
{
    fs::create_directory(path("tree/many"));
    for (int i = 0; i < 12; ++i) writeFile(path("tree/many/f" + std::to_string(i)), std::string(64 * 1024, 'x'));
    // Slow enough a disk that the walk outlasts the line's quiet start on any machine.
    const quarda::test::ScopedEnvironment slowDisk("QUARDA_TEST_SLOW_DISK", "0.5");
    const auto r = quarda::test::runQuardaOnTerminal({"encrypt", "-r", "tree"},
                                                     {{"Password: ", "pw"}, {"Verify: ", "pw"}}, folder());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("/15 files  ["), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("f3  ["), std::string::npos) << r.out;
}

// Ctrl+C after the first file's work was done: that file is done, the rest not begun.
TEST_F(TreeTest, CtrlCLeavesEveryFileDoneOrAsItWas)
{
    const quarda::test::ScopedEnvironment interrupt("QUARDA_TEST_INTERRUPT_AT", "engine-done");
    const auto r = run({"encrypt", "-r", "--password-stdin", "tree"});
    EXPECT_EQ(r.exitCode, 130) << r.err;
    EXPECT_EQ(r.out, "tree/a.txt.Quarda128\n");
    EXPECT_NE(r.err.find("quarda: interrupted; tree/sub/b.txt and the files after it were not begun"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(path("tree/sub/b.txt")), "second");
    EXPECT_EQ(readFile(path("tree/sub/deeper/c d.txt")), "third");
}

// A kill in the middle of the walk: every file whole under a visible name, and the next run
// finishes the work and leaves nothing of ours behind.
TEST_F(TreeTest, AKillInTheMiddleLosesNothingAndTheNextRunFinishes)
{
    {
        const quarda::test::ScopedEnvironment kill("QUARDA_TEST_STOP_AT", "placed");
        const auto r = run({"encrypt", "-r", "--password-stdin", "tree"});
        EXPECT_EQ(r.exitCode, 128 + 9) << r.err;
    }
    for (const auto& [name, contents] : plain) EXPECT_EQ(readFile(path(name)), contents) << name;
    auto r = run({"encrypt", "-r", "--password-stdin", "--yes", "tree"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = run({"decrypt", "-r", "--password-stdin", "--delete-encrypted", "tree"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const auto& [name, contents] : plain) EXPECT_EQ(readFile(path(name)), contents) << name;
    for (const std::string& name : namesUnder("tree"))
        EXPECT_EQ(name.find(".quarda-"), std::string::npos) << name << " was left behind";
}

}  // namespace
