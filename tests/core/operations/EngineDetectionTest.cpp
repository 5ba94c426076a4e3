#include <filesystem>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"

using namespace quarda;

namespace {

using EngineDetectionTest = quarda::test::OperationsTest;

TEST_F(EngineDetectionTest, EachEngineRecognisesOnlyItsOwnFiles)
{
    const std::string of128 = makeEncrypted("a.txt", "x", 128, "pw");
    const std::string of25 = makeEncrypted("b.txt", "x", 25, "pw");
    const std::string plain = make("c.txt", "x");
    // An encrypted file under a plain name and a plain file under an encrypted name.
    std::filesystem::rename(of25, path("renamed"));
    const std::string declared = make("d.txt.Quarda128", "not encrypted");

    const struct {
        std::string path;
        bool is128, is25;
    } cases[] = {{of128, true, false}, {path("renamed"), false, true}, {plain, false, false}, {declared, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(imIs128BitFile(context(), c.path), c.is128) << c.path;
        EXPECT_EQ(imIs25BitFile(context(), c.path), c.is25) << c.path;
    }
}

TEST_F(EngineDetectionTest, DetectionAnswersTheModeOfTheRecognisingEngine)
{
    const std::string of128 = makeEncrypted("a.txt", "x", 128, "pw");
    const std::string of25 = makeEncrypted("b.txt", "x", 25, "pw");
    const std::string plain = make("c.Quarda128", "x");
    const struct {
        std::string path;
        int modeBefore;
        std::optional<int> found;
    } cases[] = {{of128, 25, 128}, {of25, 128, 25}, {plain, 25, std::nullopt}, {plain, 128, std::nullopt}};
    for (const auto& c : cases) {
        EncryptionMode = 0;
        EXPECT_EQ(detectFileEngine(context(c.modeBefore), c.path), c.found) << c.path;
        EXPECT_EQ(EncryptionMode, 0) << "the window sets the mode, not the detection";
    }
}

TEST_F(EngineDetectionTest, DetectionNeverAsksAnAbsent128BitEngine)
{
    const std::string of128 = makeEncrypted("a.txt", "x", 128, "pw");
    Engine128.reset();
    quarda::test::EngineFolder system(false, true);
    EXPECT_FALSE(detectFileEngine(context(25), of128));
    EXPECT_EQ(Engine128.get(), nullptr);
    EXPECT_NE(Engine25.get(), nullptr);
}

TEST_F(EngineDetectionTest, DetectionWithoutThe25BitEngineStillFinds128BitFiles)
{
    const std::string of128 = makeEncrypted("a.txt", "x", 128, "pw");
    const std::string plain = make("c.txt", "x");
    Engine25.reset();
    quarda::test::EngineFolder system(true, false);
    EXPECT_EQ(detectFileEngine(context(25), of128), 128);
    EXPECT_FALSE(detectFileEngine(context(), plain));
    EXPECT_EQ(Engine25.get(), nullptr);
}

TEST_F(EngineDetectionTest, WhatIsNoRegularFileIsNotRecognisedAndNoEngineIsAsked)
{
    std::filesystem::create_directory(path("folder"));
    ::mkfifo(path("pipe").c_str(), 0600);
    Engine25.reset();
    Engine128.reset();
    for (const std::string& notAFile :
         {std::string(), path("folder"), path("pipe"), path("missing"), std::string("/dev/null")}) {
        EXPECT_FALSE(detectFileEngine(context(), notAFile)) << notAFile;
    }
    EXPECT_EQ(Engine25.get(), nullptr);
    EXPECT_EQ(Engine128.get(), nullptr);
}

TEST_F(EngineDetectionTest, TheFileStateNamesTheFileAndAsksOnlyTheCurrentEngine)
{
    const std::string of128 = makeEncrypted("a.txt", "x", 128, "pw");
    const std::string of25 = makeEncrypted("b.txt", "x", 25, "pw");
    const struct {
        std::string path;
        int mode;
        const char* answer;
    } cases[] = {
        {of128, 128, "The file a.txt.Quarda128 was encrypted by Quarda."},
        {of128, 25, "The file a.txt.Quarda128 was NOT encrypted by Quarda."},
        {of25, 25, "The file b.txt.Quarda25 was encrypted by Quarda."},
        {of25, 0, "The file b.txt.Quarda25 was encrypted by Quarda."},  // not 128: the 25-bit engine
        {of25, 128, "The file b.txt.Quarda25 was NOT encrypted by Quarda."},
        {make("c.txt", "x"), 128, "The file c.txt was NOT encrypted by Quarda."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkFileState(context(c.mode), c.path), c.answer);
    }
}

TEST_F(EngineDetectionTest, AMissingEngineIsAnEngineError)
{
    const std::string plain = make("c.txt", "x");
    quarda::test::EngineFolder system(false, false);
    EXPECT_THROW(checkFileState(context(), plain), EngineError);
    EXPECT_THROW(imEncryptFile(context(), plain, "pw", "pw"), EngineError);
    EXPECT_EQ(quarda::test::readFile(plain), "x");
}

}  // namespace
