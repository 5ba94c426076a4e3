// Output where the user wants it: decrypt -c to standard output (only what verified, no plain
// file), decrypt -o and encrypt -o to a named file, and encrypt -k keeping the plain file.
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "CliFolderTest.h"
#include "CliRunner.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::runQuarda;
using quarda::test::writeFile;
namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class OutputTest : public quarda::test::CliFolderTest {
protected:
    quarda::test::CliResult run(const Strings& args, const std::string& input = "pw\n")
    {
        return runQuarda(args, input, folder());
    }
};

std::string randomBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    std::mt19937 random(7);
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

TEST_F(OutputTest, StdoutGivesThePlainTextAndWritesNoFile)
{
    const std::string contents = randomBytes(300 * 1024);
    writeFile(path("a.bin"), contents);
    ASSERT_EQ(run({"encrypt", "--password-stdin", "a.bin"}).exitCode, 0);
    for (const char* option : {"-c", "--stdout"}) {
        const auto r = run({"decrypt", option, "--password-stdin", "a.bin.Quarda128"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.out == contents) << "the plain text differs";
        EXPECT_EQ(entries(), Strings{"a.bin.Quarda128"});
    }
    // A wrong password writes nothing at all.
    const auto r = run({"decrypt", "-c", "--password-stdin", "a.bin.Quarda128"}, "wrong\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(entries(), Strings{"a.bin.Quarda128"});
}

// A damaged or cut file: what reaches standard output verified, and is the start of the plain
// text; the tool ends with 3 and says why.
TEST_F(OutputTest, StdoutOfADamagedFileWritesOnlyWhatVerifiedAndEndsWithThree)
{
    const std::string contents = randomBytes(10 * 1024 * 1024);
    writeFile(path("a.bin"), contents);
    ASSERT_EQ(run({"encrypt", "--password-stdin", "a.bin"}).exitCode, 0);
    const std::string sealed = readFile(path("a.bin.Quarda128"));
    const std::size_t damageAt = 6 * 1024 * 1024;
    std::string damaged = sealed;
    damaged[damageAt] = static_cast<char>(damaged[damageAt] ^ 0x01);
    const struct {
        const char* name;
        std::string bytes;
        std::size_t goodBefore;  // no plain byte at or after this may be shown
    } cases[] = {
        {"a flipped bit", damaged, damageAt - damageAt % (64 * 1024)},
        {"a cut end", sealed.substr(0, sealed.size() - 1000), contents.size()},
    };
    for (const auto& c : cases) {
        writeFile(path("b.bin.Quarda128"), c.bytes);
        const auto r = run({"decrypt", "-c", "--password-stdin", "b.bin.Quarda128"});
        EXPECT_EQ(r.exitCode, 3) << c.name;
        EXPECT_NE(r.err.find("quarda: b.bin.Quarda128: "), std::string::npos) << r.err;
        EXPECT_LT(r.out.size(), c.goodBefore) << c.name;
        EXPECT_TRUE(contents.compare(0, r.out.size(), r.out) == 0)
            << c.name << ": what was shown is not the plain text";
        EXPECT_EQ(entries(), (Strings{"a.bin.Quarda128", "b.bin.Quarda128"})) << c.name;
    }
}

TEST_F(OutputTest, OutputNamesTheResultAndKeepKeepsThePlainFile)
{
    writeFile(path("a.txt"), "contents");
    auto r = run({"encrypt", "-k", "--password-stdin", "a.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "a.txt.Quarda128\n");
    EXPECT_EQ(entries(), (Strings{"a.txt", "a.txt.Quarda128"}));
    EXPECT_EQ(readFile(path("a.txt")), "contents");

    r = run({"encrypt", "--output=sealed.bin", "--password-stdin", "a.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "sealed.bin\n");
    EXPECT_EQ(entries(), (Strings{"a.txt", "a.txt.Quarda128", "sealed.bin"}));

    fs::create_directory(path("out"));
    r = run({"decrypt", "-o", "out/plain.txt", "--password-stdin", "sealed.bin"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "out/plain.txt\n");
    EXPECT_EQ(readFile(path("out/plain.txt")), "contents");
    EXPECT_TRUE(fs::exists(path("sealed.bin")));

    // One input only, and not a folder as the result.
    for (const Strings& args : std::vector<Strings>{{"decrypt", "-o", "x", "a.txt.Quarda128", "sealed.bin"},
                                                    {"encrypt", "-k", "-r", "-o", "x", "a.txt"},
                                                    {"decrypt", "-c", "-o", "x", "sealed.bin"},
                                                    {"decrypt", "-c", "--delete-encrypted", "sealed.bin"},
                                                    {"decrypt", "-k", "sealed.bin"},
                                                    {"check", "-o", "x", "sealed.bin"}})
        EXPECT_EQ(run(args).exitCode, 2) << testing::PrintToString(args);
    r = run({"decrypt", "-o", "out", "--password-stdin", "sealed.bin"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("out: is a folder"), std::string::npos) << r.err;
}

}  // namespace
