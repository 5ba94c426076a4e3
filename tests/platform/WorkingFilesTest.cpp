// The room of the "write beside, then name it" protocol: second names, the journal and its
// sweep, renames without replacing, the change check.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/NewFile.h"
#include "platform/OriginalFile.h"
#include "platform/Renaming.h"
#include "platform/WorkingFile.h"
#include "platform/WorkingJournal.h"
#include "platform/WorkingNames.h"
#include "support/TestEnvironment.h"

using namespace quarda::platform;
using quarda::test::readFile;
using quarda::test::ScopedEnvironment;
using quarda::test::TemporaryFolder;
using quarda::test::writeFile;

namespace {

namespace fs = std::filesystem;

class WorkingFilesTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return dir_.file(name); }
    std::size_t records() const
    {
        std::error_code error;
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator(workingJournalFolder(), error)) n += entry.is_regular_file();
        return n;
    }

private:
    TemporaryFolder dir_;
    TemporaryFolder state_;
    ScopedEnvironment stateVar_{"XDG_STATE_HOME", state_.path().string()};
};

TEST_F(WorkingFilesTest, ASecondNameSharesTheContentsAndGoesWithItsObject)
{
    writeFile(file("a"), "A");
    {
        WorkingFile working;
        EXPECT_EQ(working.secondNameOf(file("missing"), file("missing"), kWorkingEncrypt), ENOENT);
        EXPECT_NE(working.secondNameOf(file(""), file("b"), kWorkingEncrypt), 0);
        ASSERT_EQ(working.secondNameOf(file("a"), file("a"), kWorkingEncrypt), 0);
        EXPECT_TRUE(looksLikeWorkingName(fs::path(working.path()).filename().string())) << working.path();
        EXPECT_EQ(readFile(working.path()), "A");
        EXPECT_EQ(records(), 1u);
        // Replacing the second name by a rename leaves the first as it was.
        writeFile(file("new"), "N");
        ASSERT_EQ(::rename(file("new").c_str(), working.path().c_str()), 0);
        working.followReplacement();
        EXPECT_EQ(readFile(file("a")), "A");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(file("")), {}), 1);
    EXPECT_EQ(records(), 0u);
}

// Only what a dead process recorded, and only while it is still the file it recorded.
TEST_F(WorkingFilesTest, TheSweepRemovesOnlyWhatDeadRecordsStillHold)
{
    writeFile(file("doc.txt"), "the user's");
    const std::string lookAlike = file(".doc.txt.quarda-encrypt-1-abcdefghij");
    writeFile(lookAlike, "the user's own, named like ours");
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed with two working files: one still as recorded, one whose name another file
        // took since.
        WorkingFile kept, taken;
        if (kept.secondNameOf(file("doc.txt"), file("doc.txt"), kWorkingEncrypt) != 0 ||
            taken.secondNameOf(file("doc.txt"), file("doc.txt"), kWorkingDecrypt) != 0)
            std::_Exit(1);
        writeFile(file("taken-name"), taken.path());
        ::unlink(taken.path().c_str());
        writeFile(taken.path(), "a file of someone else under that name now");
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string takenName = readFile(file("taken-name"));
    EXPECT_EQ(records(), 2u);

    WorkingFile live;
    ASSERT_EQ(live.secondNameOf(file("doc.txt"), file("doc.txt"), kWorkingEncrypt), 0);
    sweepWorkingFiles();
    EXPECT_EQ(readFile(lookAlike), "the user's own, named like ours");
    EXPECT_EQ(readFile(takenName), "a file of someone else under that name now");
    EXPECT_EQ(readFile(live.path()), "the user's");
    EXPECT_EQ(readFile(file("doc.txt")), "the user's");
    EXPECT_EQ(fs::hard_link_count(file("doc.txt")), 2u) << "the killed run's second name is gone, the live one not";
    EXPECT_EQ(records(), 1u);
}

// The kernel drops a record's lock however its maker ends, in whatever PID namespace it runs: a
// live operation there is never taken for a dead one, whatever its process id means here.
TEST_F(WorkingFilesTest, ALiveOperationInAnotherPidNamespaceKeepsItsWorkingFile)
{
    writeFile(file("doc.txt"), "contents");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t outer = ::fork();
    if (outer == 0) {
        if (::unshare(CLONE_NEWPID) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) std::_Exit(77);
        const pid_t inner = ::fork();  // pid 1 of the new namespace
        if (inner == 0) {
            bool ok = false;
            {
                WorkingFile working;
                const char byte = ::getpid() == 1 ? 'y' : 'n';
                char wait = 0;
                ok = working.secondNameOf(file("doc.txt"), file("doc.txt"), kWorkingEncrypt) == 0 &&
                     ::write(ready[1], &byte, 1) == 1 && ::read(go[0], &wait, 1) == 1;
            }
            std::_Exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(inner, &status, 0);
        std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    char inOwnNamespace = 0;
    if (::read(ready[0], &inOwnNamespace, 1) != 1) {
        int status = 0;
        ::waitpid(outer, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no PID namespaces here";
        FAIL() << "the operation in the other namespace did not start";
    }
    EXPECT_EQ(inOwnNamespace, 'y');
    for (int round = 0; round < 3; ++round) sweepWorkingFiles();
    EXPECT_EQ(fs::hard_link_count(file("doc.txt")), 2u) << "the live operation's second name stays";
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    ::waitpid(outer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fs::hard_link_count(file("doc.txt")), 1u) << "removed by its own operation as it ended";
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

// A name whose folder is not there as recorded (a drive not mounted) keeps its record, and goes
// with the sweep after the folder is back.
TEST_F(WorkingFilesTest, ARecordWaitsForAFolderThatIsAway)
{
    fs::create_directory(file("drive"));
    writeFile(file("drive/doc.txt"), "contents");
    const pid_t child = ::fork();
    if (child == 0) {
        WorkingFile working;
        if (working.secondNameOf(file("drive/doc.txt"), file("drive/doc.txt"), kWorkingEncrypt) != 0) std::_Exit(1);
        ::raise(SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(fs::hard_link_count(file("drive/doc.txt")), 2u);
    fs::rename(file("drive"), file("away"));
    sweepWorkingFiles();
    EXPECT_EQ(records(), 1u) << "kept while its folder is away";
    fs::rename(file("away"), file("drive"));
    sweepWorkingFiles();
    EXPECT_EQ(fs::hard_link_count(file("drive/doc.txt")), 1u);
    EXPECT_EQ(records(), 0u);
}

// A process that ended but was not reaped (a zombie) holds no lock, whatever its pid still
// says: its working file goes with the next sweep.
TEST_F(WorkingFilesTest, AZombiesWorkingFileIsSwept)
{
    writeFile(file("doc.txt"), "contents");
    const pid_t child = ::fork();
    if (child == 0) {
        WorkingFile working;
        if (working.secondNameOf(file("doc.txt"), file("doc.txt"), kWorkingEncrypt) != 0) std::_Exit(1);
        std::_Exit(0);  // no destructor runs: the second name stays
    }
    // Not reaped until the sweep is done: the pid stays taken.
    for (int i = 0; i < 500 && fs::hard_link_count(file("doc.txt")) == 1; ++i) ::usleep(2000);
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    ASSERT_EQ(fs::hard_link_count(file("doc.txt")), 2u);
    sweepWorkingFiles();
    EXPECT_EQ(fs::hard_link_count(file("doc.txt")), 1u);
    ::waitpid(child, nullptr, 0);
}

// A new file made under a working name (no unnamed files here) and a kill before it has its
// own: the record takes it away; one that was named is the user's and stays.
TEST_F(WorkingFilesTest, AKilledNewFileIsSweptAndANamedOneStays)
{
    const ScopedEnvironment noUnnamed("QUARDA_TEST_NO_UNNAMED_FILES", "1");
    const pid_t child = ::fork();
    if (child == 0) {
        NewFile done(file("done.txt"));
        if (done.error() || !writeAll(done.fd(), "whole") || done.name(NewFile::Naming::NotReplacing) != 0)
            std::_Exit(1);
        NewFile killed(file("killed.txt"));
        if (killed.error() || !writeAll(killed.fd(), "half")) std::_Exit(1);
        ::raise(SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(file("")), {}), 2);
    sweepWorkingFiles();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(file(""))) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"done.txt"});
    EXPECT_EQ(readFile(file("done.txt")), "whole");
    EXPECT_EQ(records(), 0u);
}

// A FUSE file system (sshfs) keeps a file removed before its release was reported under a
// hidden name, for a moment: the folder is waited for. What does not go stays recorded for the
// next sweep, where a folder's record used to be dropped with its name still there.
TEST_F(WorkingFilesTest, AWorkingFolderWaitsForANameThatGoesLateAndLeavesTheRestToTheSweep)
{
    std::string late;
    {
        WorkingFolder folder;
        ASSERT_EQ(folder.make(file("doc.txt"), kWorkingConvert), 0);
        late = folder.path();
        writeFile(late + "/copy", "plain");
        fs::create_directory(late + "/hidden");  // the folder's own removal cannot take it
        std::thread fileSystem([&] {
            // Gone once the removal has begun.
            while (fs::exists(late + "/copy")) std::this_thread::yield();
            fs::remove(late + "/hidden");
        });
        folder.remove();
        fileSystem.join();
    }
    EXPECT_FALSE(fs::exists(late));
    EXPECT_EQ(records(), 0u);

    const pid_t child = ::fork();
    if (child == 0) {
        WorkingFolder folder;
        if (folder.make(file("doc.txt"), kWorkingConvert) != 0) std::_Exit(1);
        fs::create_directory(folder.path() + "/stuck");
        folder.remove();
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(file(""))) left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(records(), 1u) << "the folder left behind is no longer recorded";
    fs::remove(left.front() / "stuck");
    sweepWorkingFiles();
    EXPECT_FALSE(fs::exists(left.front()));
    EXPECT_EQ(records(), 0u);
}

TEST_F(WorkingFilesTest, RenamingWithoutReplacingWorksWhereTheCallIsNotOffered)
{
    for (const bool offered : {true, false}) {
        std::optional<ScopedEnvironment> refused;
        if (!offered) refused.emplace("QUARDA_TEST_NO_RENAME_NOREPLACE", "1");
        writeFile(file("from"), "F");
        writeFile(file("taken"), "T");
        EXPECT_EQ(renameNoReplace(file("from"), file("taken")), EEXIST) << offered;
        EXPECT_EQ(readFile(file("taken")), "T");
        ASSERT_EQ(renameNoReplace(file("from"), file("to")), 0) << offered;
        EXPECT_EQ(readFile(file("to")), "F");
        EXPECT_FALSE(fs::exists(file("from")));
        fs::remove(file("to"));
    }
}

TEST_F(WorkingFilesTest, TheOriginalIsRemovedOnlyWhileItIsTheFileThatWasRead)
{
    writeFile(file("same"), "read");
    writeFile(file("written"), "read");
    writeFile(file("saved"), "read");
    OriginalFile same(file("same")), written(file("written")), saved(file("saved"));
    writeFile(file("written"), "read, and then more");
    writeFile(file("new"), "an editor's save");
    ASSERT_EQ(::rename(file("new").c_str(), file("saved").c_str()), 0);
    EXPECT_EQ(same.removeFrom(file("same")), OriginalFile::Removal::Removed);
    EXPECT_EQ(written.removeFrom(file("written")), OriginalFile::Removal::Changed);
    EXPECT_EQ(saved.removeFrom(file("saved")), OriginalFile::Removal::NotThere);
    EXPECT_FALSE(fs::exists(file("same")));
    EXPECT_EQ(readFile(file("written")), "read, and then more");
    EXPECT_EQ(readFile(file("saved")), "an editor's save");
}

// A FUSE file system (sshfs) removes a name of ours that it hid only once the file is released,
// which can come after the change check: a name that goes is no change. A write that puts the
// modification time back still is one.
TEST_F(WorkingFilesTest, ANameThatGoesIsNoChangeButATimePutBackIs)
{
    writeFile(file("kept"), "read");
    ASSERT_EQ(::link(file("kept").c_str(), file("hidden name").c_str()), 0);
    writeFile(file("touched"), "read");
    OriginalFile kept(file("kept")), touched(file("touched"));
    // Past the change time they were read at, so what follows moves it.
    struct stat seen {};
    ASSERT_EQ(::stat(file("touched").c_str(), &seen), 0);
    for (timespec now{}; clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 &&
                         (now.tv_sec < seen.st_ctim.tv_sec ||
                          (now.tv_sec == seen.st_ctim.tv_sec && now.tv_nsec <= seen.st_ctim.tv_nsec));)
        sched_yield();
    ASSERT_EQ(::unlink(file("hidden name").c_str()), 0);
    writeFile(file("touched"), "READ");
    const timespec times[2] = {seen.st_atim, seen.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file("touched").c_str(), times, 0), 0);
    EXPECT_TRUE(kept.unchanged());
    EXPECT_FALSE(touched.unchanged());
    EXPECT_EQ(kept.removeFrom(file("kept")), OriginalFile::Removal::Removed);
    EXPECT_EQ(touched.removeFrom(file("touched")), OriginalFile::Removal::Changed);
    EXPECT_EQ(readFile(file("touched")), "READ");
}

TEST_F(WorkingFilesTest, AnEarlierFileGetsTheFirstFreeName)
{
    EXPECT_EQ(freeEarlierName(file("report.txt")), file("report (earlier).txt"));
    writeFile(file("report (earlier).txt"), "");
    EXPECT_EQ(freeEarlierName(file("report.txt")), file("report (earlier 2).txt"));
    EXPECT_EQ(freeEarlierName(file("notes")), file("notes (earlier)"));
    EXPECT_EQ(freeEarlierName(file(".hidden")), file(".hidden (earlier)"));
}

}  // namespace
