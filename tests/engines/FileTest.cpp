// Files encrypted and decrypted in place through the real components: every length that sits
// at or next to a chunk or block boundary, the answers about a file, and what is kept of it.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/ChunkStream.h"
#include "engines/EngineResults.h"
#include "interfaces/ReplaceOptions.h"

using namespace quarda;
using namespace quarda::test;
using cipher::EngineKind;
using cipher::kChunkSize;

namespace {

using FileTest = EachEngine;

std::size_t fileSize(const std::string& path) { return std::filesystem::file_size(path); }

TEST_P(FileTest, EveryLengthNearABoundaryComesBackExactly)
{
    const std::size_t block = cipher::kBlockSize;  // where the reader refills its buffer
    const std::size_t lengths[] = {0,
                                   1,
                                   kChunkSize - 1,
                                   kChunkSize,
                                   kChunkSize + 1,
                                   2 * kChunkSize - 1,
                                   2 * kChunkSize,
                                   2 * kChunkSize + 1,
                                   block - 1,
                                   block,
                                   block + 1,
                                   block + kChunkSize,
                                   3 * block + 12345};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string plain = patternBytes(length, static_cast<unsigned>(length));
        const std::string path = encrypted(kind(), "f.bin", plain);
        const std::size_t chunks = length == 0 ? 1 : (length + kChunkSize - 1) / kChunkSize;
        EXPECT_EQ(fileSize(path), cipher::kHeaderSize + length + chunks * cipher::kTagSize);
        EXPECT_NE(readFile(path).substr(cipher::kHeaderSize, 64), plain.substr(0, 64));
        const Outcome o = engine().decryptFile(path, "correct horse");
        ASSERT_TRUE(o.ok()) << o.description;
        EXPECT_TRUE(readFile(path) == plain);
        EXPECT_TRUE(temporariesIn(folder()).empty());
    }
}

TEST_P(FileTest, EachEngineClaimsOnlyItsOwnFiles)
{
    const std::string mine = encrypted(kind(), "mine", "some text");
    const std::string theirs = encrypted(cipher::otherEngine(kind()), "theirs", "some text");
    writeFile(file("plain"), "just a plain file, long enough to hold a header of ours......................");
    writeFile(file("empty"), "");
    writeFile(file("magic only"), "PQUARDA");
    struct Case {
        std::string path;
        bool expected;
    } cases[] = {
        {mine, true}, {theirs, false}, {file("plain"), false}, {file("empty"), false}, {file("magic only"), false}};
    for (const auto& c : cases) {
        bool encryptedAnswer = !c.expected;
        bool recognised = !c.expected;
        ASSERT_TRUE(engine().isEncryptedFile(c.path, encryptedAnswer).ok()) << c.path;
        ASSERT_TRUE(engine().recognizesFile(c.path, recognised).ok()) << c.path;
        EXPECT_EQ(encryptedAnswer, c.expected) << c.path;
        EXPECT_EQ(recognised, c.expected) << c.path;
    }
}

TEST_P(FileTest, CheckPasswordAnswersWithoutRaisingOrChangingAnything)
{
    const std::string path = encrypted(kind(), "doc", patternBytes(100000));
    const std::string before = readFile(path);
    const std::string theirs = encrypted(cipher::otherEngine(kind()), "theirs", "x");
    writeFile(file("plain"), patternBytes(70000));
    struct Case {
        std::string path;
        std::string password;
        bool expected;
    } cases[] = {
        {path, "correct horse", true},  {path, "correct horsf", false},   {path, "", false},
        {path, "Correct horse", false}, {theirs, "correct horse", false}, {file("plain"), "correct horse", false}};
    for (const auto& c : cases) {
        bool answer = !c.expected;
        const Outcome o = engine().checkPassword(c.path, c.password, answer);
        ASSERT_TRUE(o.ok()) << o.description;
        EXPECT_EQ(answer, c.expected) << c.path << " / " << c.password;
    }
    EXPECT_TRUE(readFile(path) == before);
}

TEST_P(FileTest, WrongPasswordIsToldAndLeavesTheFileAsItWas)
{
    const std::string path = encrypted(kind(), "doc", patternBytes(3 * kChunkSize));
    const std::string before = readFile(path);
    const Outcome o = engine().decryptFile(path, "wrong");
    EXPECT_EQ(o.result, cipher::kWrongPasswordOrDamaged);
    EXPECT_NE(o.description.find("The password is wrong"), std::string::npos) << o.description;
    EXPECT_TRUE(readFile(path) == before);
    EXPECT_TRUE(temporariesIn(folder()).empty());
}

TEST_P(FileTest, KeepsPermissionBitsAndReplacesTheTargetOfALink)
{
    const std::string path = file("script.sh");
    writeFile(path, "#!/bin/sh\necho hi\n");
    ASSERT_EQ(chmod(path.c_str(), 0751), 0);
    ASSERT_EQ(symlink("script.sh", file("link").c_str()), 0);
    ASSERT_TRUE(engine().encryptFile(file("link"), "pw").ok());
    struct stat st {};
    ASSERT_EQ(lstat(file("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself must stay a link";
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    bool answer = false;
    ASSERT_TRUE(engine().isEncryptedFile(path, answer).ok());
    EXPECT_TRUE(answer);
    ASSERT_TRUE(engine().decryptFile(path, "pw").ok());
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    EXPECT_EQ(readFile(path), "#!/bin/sh\necho hi\n");
}

TEST_P(FileTest, NamesThatAreNotUtf8AndPasswordsBeyondAscii)
{
    const std::string name = std::string("caf\xe9 \xff\xfe report.txt");  // Latin-1 bytes
    const std::string path = encrypted(kind(), name, "bonjour", "pässwörd 密码");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(engine().decryptFile(path, "passwort").ok());
    const Outcome o = engine().decryptFile(path, "pässwörd 密码");
    ASSERT_TRUE(o.ok()) << o.description;
    EXPECT_EQ(readFile(path), "bonjour");
}

TEST_P(FileTest, ThingsThatAreNotFilesGetClearRefusals)
{
    std::filesystem::create_directory(file("a folder"));
    writeFile(file("locked"), "secret");
    ASSERT_EQ(chmod(file("locked").c_str(), 0444), 0);
    struct Case {
        std::string path;
        com::HResult result;
        std::string says;
    } cases[] = {{file("missing"), cipher::kUnreadable, "No such file or directory"},
                 {file("a folder"), cipher::kUnreadable, "is a folder, not a file"},
                 {"/dev/null", cipher::kUnreadable, "is not a regular file"},
                 {file("locked"), cipher::kUnwritable, "is read-only"}};
    for (const auto& c : cases) {
        for (const bool encrypting : {true, false}) {
            const Outcome o = encrypting ? engine().encryptFile(c.path, "pw") : engine().decryptFile(c.path, "pw");
            EXPECT_EQ(o.result, c.result) << c.path;
            EXPECT_NE(o.description.find(c.says), std::string::npos) << o.description;
            EXPECT_NE(o.description.find(c.path), std::string::npos) << o.description;
        }
    }
    EXPECT_EQ(readFile(file("locked")), "secret");
    bool answer = true;
    EXPECT_FALSE(engine().isEncryptedFile(file("a folder"), answer).ok());
    EXPECT_FALSE(engine().recognizesFile(file("missing"), answer).ok());
    EXPECT_FALSE(engine().checkPassword(file("missing"), "pw", answer).ok());
    EXPECT_TRUE(temporariesIn(folder()).empty());
}

TEST_P(FileTest, AFileOfTheOtherEngineOrAPlainFileIsNotDecrypted)
{
    const std::string theirs = encrypted(cipher::otherEngine(kind()), "theirs", "their text");
    const std::string before = readFile(theirs);
    Outcome o = engine().decryptFile(theirs, "correct horse");
    EXPECT_EQ(o.result, cipher::kOtherEngine);
    EXPECT_NE(o.description.find("was encrypted by the " + other(kind()).label() + "-bit engine"), std::string::npos)
        << o.description;
    EXPECT_TRUE(readFile(theirs) == before);

    // A plain file is read as the headerless form, which it is not.
    writeFile(file("plain"), "nothing encrypted here, but long enough to be read as a headerless file");
    o = engine().decryptFile(file("plain"), "correct horse");
    EXPECT_EQ(o.result, cipher::kWrongPasswordOrDamaged);
    EXPECT_NE(o.description.find("is not encrypted by the " + engine().label() + "-bit engine"), std::string::npos)
        << o.description;
    writeFile(file("tiny"), "abc");
    o = engine().decryptFile(file("tiny"), "correct horse");
    EXPECT_EQ(o.result, cipher::kNotThisEngine);
    EXPECT_EQ(readFile(file("tiny")), "abc");
}

TEST_P(FileTest, EncryptingTwiceNeedsDecryptingTwice)
{
    const std::string path = encrypted(kind(), "twice", "layered");
    ASSERT_TRUE(engine().encryptFile(path, "outer").ok());
    ASSERT_TRUE(engine().decryptFile(path, "outer").ok());
    ASSERT_TRUE(engine().decryptFile(path, "correct horse").ok());
    EXPECT_EQ(readFile(path), "layered");
}

// How much of a file is in the page cache, from 0 to 1.
double cachedShare(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), pages = (size + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    ::mincore(map, size, resident.data());
    ::munmap(map, size);
    std::size_t in = 0;
    for (const unsigned char r : resident) in += r & 1;
    return static_cast<double>(in) / static_cast<double>(pages);
}

TEST_P(FileTest, TheEncryptedFileADecryptionKeepsLeavesTheCacheToThePlainText)
{
    // The decryption that keeps its file works on a second name of it, the caller's working
    // file; a second name the caller does not call its own is a file that stays in use.
    const std::string kept = encrypted(kind(), "kept.bin", patternBytes(40 << 20, 5));
    com::ComPtr<replace::IQuardaReplaceOptions> options;
    ASSERT_TRUE(com::succeeded(engine().object()->QueryInterface(replace::IID_IQuardaReplaceOptions, options.put())));
    for (const bool working : {true, false}) {
        SCOPED_TRACE(working ? "the caller's working file" : "another name");
        const std::string second = file(working ? "working.bin" : "other.bin");
        ASSERT_EQ(::link(kept.c_str(), second.c_str()), 0);
        options->SetReplaceOptions(working ? replace::kCallersWorkingFile : 0u);
        (void)readFile(kept);
        ASSERT_TRUE(engine().decryptFile(second, "correct horse").ok());
        if (working) EXPECT_LT(cachedShare(kept), 0.5);
        else EXPECT_GT(cachedShare(kept), 0.9);
        std::filesystem::remove(second);
    }
    options->SetReplaceOptions(0);
}

QUARDA_FOR_EACH_ENGINE(FileTest);

}  // namespace
