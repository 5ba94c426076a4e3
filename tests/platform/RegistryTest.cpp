#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "support/OrdinaryUser.h"
#include "support/TestEnvironment.h"

using namespace quarda::platform;
using quarda::test::TemporaryFolder;
using quarda::test::TemporaryHomeTest;

namespace {

class RegistryTest : public TemporaryHomeTest {};

TEST(StoredNumber, ReadingRule)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    };
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"2", 2},
        {"-1", -1},
        {"0x0", 0},
        {"0x10", 16},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"abc", std::nullopt},
        {"yes", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(parseStoredNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST_F(RegistryTest, BooleansAndNumbersReadWithDefaults)
{
    Registry reg;
    reg.createKey(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda");
    auto put = [&](const char* name, const char* text) {
        reg.writeValue(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda", name, {ValueType::String, text});
    };
    put("Zero", "0");
    put("One", "1");
    put("Two", "2");
    put("Hex0", "0x0");
    put("Word", "abc");
    RegistryStore store("Software\\Lumenforge\\Quarda");
    struct Case {
        const char* name;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {{"Zero", true, false},   {"One", false, true},     {"Two", false, true},
                          {"Hex0", true, false},   {"Word", true, true},     {"Word", false, false},
                          {"Missing", true, true}, {"Missing", false, false}};
    for (const auto& c : cases) EXPECT_EQ(store.readBool("", c.name, c.defaultValue), c.expected) << c.name;
    EXPECT_EQ(store.readInteger("", "Word", 7), 7);
    EXPECT_EQ(store.readString("", "Word", "x"), "abc");
    EXPECT_EQ(store.readString("", "Missing", "fallback"), "fallback");
    EXPECT_EQ(store.readInteger("No\\Such\\Section", "One", 5), 5);
}

TEST_F(RegistryTest, OpeningForAReadCreatesTheKey)
{
    Registry reg;
    EXPECT_FALSE(reg.keyExists(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda"));
    RegistryStore("Software\\Lumenforge\\Quarda").readBool("", "UseSounds", true);
    EXPECT_TRUE(reg.keyExists(RootKey::CurrentUser, "software\\LUMENFORGE\\quarda"));
    // A missing section is not created by reading from it.
    RegistryStore("Software\\Lumenforge\\Quarda").readBool("Sub", "X", true);
    EXPECT_FALSE(reg.keyExists(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda\\Sub"));
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndRootsAreApart)
{
    RegistryStore("Software\\Lumenforge").writeString("", "QuardaPath", "/opt/a");
    RegistryStore("SOFTWARE\\lumenforge").writeString("", "quardapath", "/opt/b");
    EXPECT_EQ(RegistryStore("software\\Lumenforge").readString("", "QUARDAPATH", ""), "/opt/b");
    EXPECT_EQ(Registry().valueNames(RootKey::CurrentUser, "Software\\Lumenforge").size(), 1u);
    EXPECT_EQ(RegistryStore("Software\\Lumenforge", RootKey::ClassesRoot).readString("", "QuardaPath", "none"), "none");
}

TEST_F(RegistryTest, ValueOfAnotherTypeRaisesInvalidDataType)
{
    Registry reg;
    reg.createKey(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda");
    reg.writeValue(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda", "UseFade", {ValueType::Number, "1"});
    RegistryStore store("Software\\Lumenforge\\Quarda");
    try {
        store.readBool("", "UseFade", true);
        FAIL() << "no error";
    } catch (const RegistryError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Invalid data type for 'UseFade' in the settings store " + Registry::defaultStorePath().string());
    }
    EXPECT_THROW(store.readString("", "UseFade", ""), RegistryError);
}

TEST_F(RegistryTest, UnwritableConfigFolderReadsDefaultsAndRefusesWrites)
{
    // A config folder that can't be made, even by root: its parent is a plain file.
    quarda::test::writeFile(file("not-a-folder"), "x");
    quarda::test::ScopedEnvironment config("XDG_CONFIG_HOME", file("not-a-folder") + "/config");
    RegistryStore store("Software\\Lumenforge\\Quarda");
    EXPECT_TRUE(store.readBool("", "UseSounds", true));
    try {
        store.writeBool("", "UseSounds", false);
        FAIL() << "no error";
    } catch (const RegistryError& e) {
        EXPECT_STREQ(e.what(), "Failed to create key Software\\Lumenforge\\Quarda");
    }
}

TEST_F(RegistryTest, ReadOnlyStoreRefusesWriteWithSetDataError)
{
    RegistryStore("Software\\Lumenforge\\Quarda").writeBool("", "UseSounds", false);
    const auto path = Registry::defaultStorePath();
    ::chmod(path.c_str(), 0400);
    quarda::test::ScopedOrdinaryUser ordinary;
    ASSERT_TRUE(ordinary.active()) << "permission bits must bind";
    RegistryStore store("Software\\Lumenforge\\Quarda");
    EXPECT_FALSE(store.readBool("", "UseSounds", true));
    try {
        store.writeBool("", "UseSounds", true);
        FAIL() << "no error";
    } catch (const RegistryError& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'UseSounds'");
    }
    ::chmod(path.c_str(), 0600);
}

// A file under the store's name that is not a whole store of ours: what was written over the
// store, what lost its contents, what another program keeps there.
std::string foreignDatabase()
{
    TemporaryFolder folder;
    const std::string made = folder.file("other.sqlite3");
    sqlite3* db = nullptr;
    sqlite3_open(made.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('mine')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return quarda::test::readFile(made);
}

TEST_F(RegistryTest, AStoreThatIsNoWholeStoreIsReportedAndKeptByteForByte)
{
    const struct {
        const char* what;
        std::string contents;
        const char* reported;
    } cases[] = {
        {"junk", std::string(4096, '\x5A'), "is damaged"},
        {"empty", "", "is damaged (the file is empty)"},
        {"another program's", foreignDatabase(), "is not a Pelora.Quarda settings store"},
    };
    const auto path = Registry::defaultStorePath();
    std::filesystem::create_directories(path.parent_path());
    for (const auto& c : cases) {
        quarda::test::writeFile(path.string(), c.contents);
        for (const bool writing : {false, true}) {
            try {
                RegistryStore store("Software\\Lumenforge\\Quarda");
                if (writing) store.writeBool("", "UseSounds", true);
                else store.readBool("", "UseSounds", true);
                ADD_FAILURE() << c.what << ": no error";
            } catch (const StoreUnusableError& e) {
                const std::string text = e.what();
                EXPECT_NE(text.find(path.string() + " " + c.reported), std::string::npos) << text;
                EXPECT_NE(text.find("left as it is"), std::string::npos) << text;
            }
        }
        EXPECT_EQ(quarda::test::readFile(path.string()), c.contents) << c.what;
        EXPECT_EQ(std::filesystem::directory_iterator(path.parent_path())->path(), path)
            << c.what << ": something was made beside it";
    }
}

// A copy killed while it made the store leaves its new store under a name of its own, never
// under the store's; the next start removes it and makes the store.
TEST_F(RegistryTest, AStoreHalfMadeByAKilledCopyIsRemovedAndTheStoreMade)
{
    const auto path = Registry::defaultStorePath();
    std::filesystem::create_directories(path.parent_path());
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const auto leftover = path.parent_path() / (".registry.sqlite3.new-" + std::to_string(dead));
    const auto running = path.parent_path() / (".registry.sqlite3.new-" + std::to_string(getppid()));
    quarda::test::writeFile(leftover.string(), "half");
    quarda::test::writeFile(leftover.string() + "-journal", "half");
    quarda::test::writeFile(running.string(), "at work");

    RegistryStore("Software\\Lumenforge\\Quarda").writeBool("", "UseSounds", false);
    EXPECT_FALSE(RegistryStore("Software\\Lumenforge\\Quarda").readBool("", "UseSounds", true));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_FALSE(std::filesystem::exists(leftover.string() + "-journal"));
    EXPECT_TRUE(std::filesystem::exists(running)) << "a running process's file was removed";
}

TEST_F(RegistryTest, ValuesSurviveAndAreSeenByAnotherConnection)
{
    RegistryStore writer("Software\\Lumenforge\\Quarda");
    RegistryStore reader("Software\\Lumenforge\\Quarda");
    EXPECT_TRUE(reader.readBool("", "UseFade", true));
    writer.writeBool("", "UseFade", false);
    EXPECT_FALSE(reader.readBool("", "UseFade", true));
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kCount = 150;
    pid_t children[2];
    const char* prefixes[2] = {"a", "b"};
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            const std::string count = std::to_string(kCount);
            execl(QUARDA_REGISTRY_WRITER, "registry_writer", prefixes[i], count.c_str(), nullptr);
            _exit(127);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    RegistryStore store("Software\\Lumenforge\\Quarda");
    for (const char* prefix : prefixes)
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(store.readInteger("Concurrency", prefix + std::to_string(i), -1), i) << prefix << i;
    EXPECT_EQ(Registry().valueNames(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda\\Concurrency").size(),
              2u * kCount);
}

// Copies started together on a user's first day all find no store and make it at once; each
// must see either no store or a whole one, never take the other's half-made store for a
// foreign file. The timing of the race varies from round to round, so many rounds are run;
// a round can only miss the fault, never report one that is not there.
TEST_F(RegistryTest, CopiesStartingTogetherOnAFreshStoreAllSucceed)
{
    constexpr int kRounds = 60;
    constexpr int kCopies = 6;
    for (int round = 0; round < kRounds; ++round) {
        const std::string config = file("config-" + std::to_string(round));
        pid_t children[kCopies];
        for (int i = 0; i < kCopies; ++i) {
            children[i] = fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
                const std::string prefix = "c" + std::to_string(i) + "-";
                execl(QUARDA_REGISTRY_WRITER, "registry_writer", prefix.c_str(), "1", nullptr);
                _exit(127);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0) << "round " << round;
        }
        Registry registry(std::filesystem::path(config) / "pelora-quarda" / "registry.sqlite3");
        EXPECT_EQ(registry.valueNames(RootKey::CurrentUser, "Software\\Lumenforge\\Quarda\\Concurrency").size(),
                  static_cast<std::size_t>(kCopies))
            << "round " << round;
    }
}

}  // namespace
