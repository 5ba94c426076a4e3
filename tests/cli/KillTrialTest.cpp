// Each file operation of the tool killed at chosen points of its work (a test build kills itself
// where QUARDA_TEST_STOP_AT names the point), then run again on the same folder. A kill must
// leave the user's file whole under its own name (the original stays until the result is in
// place), never plain bytes under an encrypted name, and the next run must succeed and leave no
// working file of ours behind.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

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

// Large enough for the engine to be killed part-way through its writing.
std::string sampleContents()
{
    std::string bytes(12 * 1024 * 1024, '\0');
    std::mt19937 random(15);
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

struct Operation {
    const char* name;
    Strings args;  // the command, run in the folder
    std::function<void(const std::string&)> make;  // the files it starts from, by quarda
    const char* original;  // the file that must stay whole until the end
    Strings after;  // the folder after a complete run
    const char* result;  // the file that decrypts to the contents
};

struct Trial {
    const Operation* operation;
    const char* point;
};

const std::string& contents()
{
    static const std::string bytes = sampleContents();
    return bytes;
}

void run(const Strings& args, const std::string& folder, int expected = 0)
{
    const auto r = runQuarda(args, "pw\n", folder);
    ASSERT_EQ(r.exitCode, expected) << args[0] << ": " << r.err;
}

void makePlain(const std::string& folder) { writeFile(folder + "/a.bin", contents()); }

void makeEncrypted(const std::string& folder)
{
    makePlain(folder);
    run({"encrypt", "--password-stdin", "--mode", "128", "a.bin"}, folder);
}

const Operation kEncrypt{"Encrypt",           {"encrypt", "--password-stdin", "--mode", "128", "--yes", "a.bin"},
                         makePlain,           "a.bin",
                         {"a.bin.Quarda128"}, "a.bin.Quarda128"};
const Operation kEncryptOver{"EncryptOverAnEarlierVersion",
                             {"encrypt", "--password-stdin", "--mode", "128", "--yes", "a.bin"},
                             [](const std::string& folder) {
                                 makeEncrypted(folder);
                                 writeFile(folder + "/a.bin", contents());
                             },
                             "a.bin",
                             {"a.bin.Quarda128"},
                             "a.bin.Quarda128"};
const Operation kDecryptKeep{"DecryptKeep",
                             {"decrypt", "--password-stdin", "a.bin.Quarda128"},
                             makeEncrypted,
                             "a.bin.Quarda128",
                             {"a.bin", "a.bin.Quarda128"},
                             "a.bin"};
const Operation kDecryptDelete{"DecryptDelete",
                               {"decrypt", "--password-stdin", "--delete-encrypted", "a.bin.Quarda128"},
                               [](const std::string& folder) {
                                   makeEncrypted(folder);
                                   writeFile(folder + "/a.bin", "an earlier plain file");
                               },
                               "a.bin.Quarda128",
                               {"a.bin"},
                               "a.bin"};
const Operation kConvert{"Convert",
                         {"convert", "--password-stdin", "--yes", "a.bin.Quarda128"},
                         makeEncrypted,
                         "a.bin.Quarda128",
                         {"a.bin.Quarda128", "a.bin.Quarda25"},
                         "a.bin.Quarda25"};

class KillTrialTest : public quarda::test::CliFolderTest, public ::testing::WithParamInterface<Trial> {
protected:
    // Whether the file holds the contents, directly or once decrypted (in a folder of its own).
    bool holdsContents(const std::string& name)
    {
        const std::string bytes = readFile(folder() + "/" + name);
        if (bytes == contents()) return true;
        const std::string check = (home() / "check").string();
        fs::remove_all(check);
        fs::create_directory(check);
        fs::copy_file(folder() + "/" + name, check + "/" + name);
        const auto r = runQuarda({"decrypt", "--password-stdin", "--delete-encrypted", name}, "pw\n", check);
        const std::string plain = check + "/" + name.substr(0, name.rfind('.'));
        return r.exitCode == 0 && fs::exists(plain) && readFile(plain) == contents();
    }
};

TEST_P(KillTrialTest, AKillLosesNothingAndTheNextRunLeavesNothing)
{
    const Operation& op = *GetParam().operation;
    op.make(folder());
    const std::string originalBytes = readFile(folder() + "/" + op.original);
    {
        quarda::test::ScopedEnvironment stop("QUARDA_TEST_STOP_AT", GetParam().point);
        const auto r = runQuarda(op.args, "pw\n", folder());
        ASSERT_EQ(r.exitCode, 128 + 9) << "not killed at " << GetParam().point << ": " << r.err;
    }
    EXPECT_EQ(readFile(folder() + "/" + op.original), originalBytes) << "the original is whole under its name";
    for (const std::string& name : entries(false)) {
        EXPECT_TRUE(name == op.original || std::count(op.after.begin(), op.after.end(), name)) << name;
        // Plain contents only under a plain name, encrypted ones only under an encrypted name.
        const bool encryptedName = name.ends_with(".Quarda128") || name.ends_with(".Quarda25");
        const std::string bytes = readFile(folder() + "/" + name);
        EXPECT_EQ(encryptedName, bytes != contents() && bytes != "an earlier plain file") << name;
    }

    run(op.args, folder());
    EXPECT_EQ(entries(false), op.after);
    EXPECT_EQ(entries(true), Strings{}) << "the next run leaves no working file";
    EXPECT_TRUE(holdsContents(op.result));
}

std::vector<Trial> trials(const Operation& op, std::initializer_list<const char*> points)
{
    std::vector<Trial> out;
    for (const char* point : points) out.push_back({&op, point});
    return out;
}

std::string trialName(const ::testing::TestParamInfo<Trial>& info)
{
    std::string point = info.param.point;
    std::replace(point.begin(), point.end(), '-', '_');
    return std::string(info.param.operation->name) + "_" + point;
}

#define QUARDA_ENGINE_POINTS "linked", "engine-writing", "engine-written", "engine-named", "engine-done", "placed"

INSTANTIATE_TEST_SUITE_P(Encrypt, KillTrialTest, ::testing::ValuesIn(trials(kEncrypt, {QUARDA_ENGINE_POINTS})),
                         trialName);
INSTANTIATE_TEST_SUITE_P(EncryptOver, KillTrialTest, ::testing::ValuesIn(trials(kEncryptOver, {QUARDA_ENGINE_POINTS})),
                         trialName);
INSTANTIATE_TEST_SUITE_P(DecryptKeep, KillTrialTest, ::testing::ValuesIn(trials(kDecryptKeep, {QUARDA_ENGINE_POINTS})),
                         trialName);
INSTANTIATE_TEST_SUITE_P(DecryptDelete, KillTrialTest,
                         ::testing::ValuesIn(trials(kDecryptDelete, {QUARDA_ENGINE_POINTS, "trashed"})), trialName);
INSTANTIATE_TEST_SUITE_P(Convert, KillTrialTest, ::testing::ValuesIn(trials(kConvert, {QUARDA_ENGINE_POINTS})),
                         trialName);

}  // namespace
