// Another program at work on the file while it is encrypted or decrypted: the tool stops itself
// at a named point of its last steps (QUARDA_TEST_PAUSE_AT), a writer changes the file there,
// and the tool goes on. The user's latest version must stay whole under its name, the result
// made from the old contents must go, and the tool must say so and fail.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "CliFolderTest.h"
#include "CliRunner.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::writeFile;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct Writer {
    const char* name;
    // Changes the file at path; fd was opened on it before the tool started.
    std::function<void(const std::string& path, int fd)> write;
    std::string after;  // what the file then holds
};

const std::string kContents = "the first version of the file, read by the tool\n";

const Writer kAppend{"Append",
                     [](const std::string&, int fd) {
                         ASSERT_EQ(::pwrite(fd, "more\n", 5, ::lseek(fd, 0, SEEK_END)), 5);
                     },
                     kContents + "more\n"};
const Writer kSameSize{"OverwriteOfTheSameSize",
                       [](const std::string&, int fd) { ASSERT_EQ(::pwrite(fd, "THE", 3, 0), 3); },
                       "THE" + kContents.substr(3)};
const Writer kTruncate{"Truncate", [](const std::string&, int fd) { ASSERT_EQ(::ftruncate(fd, 0), 0); }, ""};
const Writer kEditorSave{"EditorSave",
                         [](const std::string& path, int) {
                             writeFile(path + ".new~", "an editor's new version\n");
                             ASSERT_EQ(::rename((path + ".new~").c_str(), path.c_str()), 0);
                         },
                         "an editor's new version\n"};

struct Case {
    const char* operation;  // "Encrypt" or "DecryptDeleting"
    const char* point;
    const Writer* writer;
};

class WriterTest : public quarda::test::CliFolderTest, public ::testing::WithParamInterface<Case> {
protected:
    // Runs quarda in the folder, stopped at point while change runs; answers its exit code, or
    // -1 when it never reached the point.
    int runChanging(const Strings& args, const char* point, const std::function<void()>& change)
    {
        const auto r = quarda::test::runQuardaChangingAt(args, "pw\n", folder(), point, change);
        said_ = r.out + r.err;
        return r.exitCode;
    }
    const std::string& said() const { return said_; }

private:
    std::string said_;
};

TEST_P(WriterTest, TheLatestVersionStaysAndTheOldResultGoes)
{
    const Case& c = GetParam();
    const bool encrypting = std::string(c.operation) == "Encrypt";
    const std::string plain = folder() + "/notes.txt";
    const std::string encrypted = plain + ".Quarda128";
    writeFile(plain, kContents);
    if (!encrypting) {
        const quarda::test::ScopedEnvironment noPause("QUARDA_TEST_PAUSE_AT", "");
        ASSERT_EQ(runChanging({"encrypt", "--password-stdin", "--mode", "128", "notes.txt"}, "exit", [] {}), 0);
    }
    // The file the writer changes: the one the operation works from.
    const std::string original = encrypting ? plain : encrypted;
    const std::string before = readFile(original);
    const int fd = ::open(original.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const Strings args = encrypting
                             ? Strings{"encrypt", "--password-stdin", "--mode", "128", "notes.txt"}
                             : Strings{"decrypt", "--password-stdin", "--delete-encrypted", "notes.txt.Quarda128"};
    const int code = runChanging(args, c.point, [&] { c.writer->write(original, fd); });
    ::close(fd);
    ASSERT_NE(code, -1) << "never reached " << c.point << ": " << said();
    EXPECT_NE(code, 0) << said();
    if (encrypting) EXPECT_EQ(readFile(original), c.writer->after);
    else EXPECT_NE(readFile(original), before) << "the encrypted file keeps what was written to it";
    EXPECT_EQ(entries(), Strings{fs::path(original).filename().string()}) << said();
    EXPECT_NE(said().find("notes.txt"), std::string::npos) << said();
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string point = info.param.point;
    std::replace(point.begin(), point.end(), '-', '_');
    return std::string(info.param.operation) + "_" + info.param.writer->name + "_At_" + point;
}

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const char* point : {"engine-done", "durable", "placed", "original-removed"})
        for (const Writer* writer : {&kAppend, &kSameSize, &kTruncate, &kEditorSave}) {
            // A new file saved under the name once the old one is gone is simply the user's next
            // version: nothing of the operation's stands in its way.
            if (writer == &kEditorSave && std::string(point) == "original-removed") continue;
            out.push_back({"Encrypt", point, writer});
        }
    for (const char* point : {"placed", "original-removed"}) out.push_back({"DecryptDeleting", point, &kAppend});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterTest, ::testing::ValuesIn(cases()), caseName);

// A write before the engine has read anything is simply part of what it encrypts.
TEST_F(WriterTest, AWriteBeforeTheEngineReadsIsEncrypted)
{
    writeFile(folder() + "/notes.txt", kContents);
    const int fd = ::open((folder() + "/notes.txt").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const int code = runChanging({"encrypt", "--password-stdin", "--mode", "128", "notes.txt"}, "linked",
                                 [&] { kAppend.write(folder() + "/notes.txt", fd); });
    ::close(fd);
    ASSERT_EQ(code, 0) << said();
    EXPECT_EQ(entries(), Strings{"notes.txt.Quarda128"});
    EXPECT_EQ(runChanging({"decrypt", "--password-stdin", "--delete-encrypted", "notes.txt.Quarda128"}, "exit", [] {}),
              0)
        << said();
    EXPECT_EQ(readFile(folder() + "/notes.txt"), kAppend.after);
}

}  // namespace
