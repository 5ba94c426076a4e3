// Files that the operations must not handle as plain single-named files: other names, a link, a
// writer still at work, an earlier plain file in the way, and a disk that fills up.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "platform/WorkingFile.h"
#include "platform/WorkingNames.h"
#include "support/OwnFileSystem.h"

using namespace quarda;
using quarda::test::readFile;

namespace {

namespace fs = std::filesystem;
using FileSafetyTest = quarda::test::OperationsTest;
using Strings = std::vector<std::string>;

TEST_F(FileSafetyTest, AFileWithOtherNamesIsNotEncrypted)
{
    make("notes.txt", "plain");
    ASSERT_EQ(::link(path("notes.txt").c_str(), path("other name").c_str()), 0);
    EXPECT_FALSE(imEncryptFile(context(), path("notes.txt"), "pw", "pw"));
    EXPECT_EQ(dialogs.texts(), Strings{messages::kHasOtherNames});
    EXPECT_EQ(entries(), (Strings{"notes.txt", "other name"}));
    EXPECT_EQ(readFile(path("other name")), "plain");
}

// One rule: a link is read through but never changed or removed, so only the decryption that
// keeps the encrypted version goes through one.
TEST_F(FileSafetyTest, ASymbolicLinkIsOnlyEverReadThrough)
{
    const std::string encrypted = makeEncrypted("real.txt", "secret", 128, "pw");
    const std::string encryptedBytes = readFile(encrypted);
    make("plain.txt", "plain");
    fs::create_symlink("real.txt.Quarda128", path("link.Quarda128"));
    fs::create_symlink("real.txt.Quarda128", path("inplace"));
    fs::create_symlink("plain.txt", path("plainlink"));
    const struct {
        const char* what;
        std::function<bool()> operation;
        bool done;
    } cases[] = {
        {"encrypt", [&] { return imEncryptFile(context(), path("plainlink"), "pw", "pw"); }, false},
        {"decrypt deleting",
         [&] { return imDecryptFile(context(), path("link.Quarda128"), "pw", RemoveMode::DeleteEncrypted, false); },
         false},
        {"decrypt in place",
         [&] { return imDecryptFile(context(), path("inplace"), "pw", RemoveMode::KeepEncrypted, false); }, false},
        {"decrypt keeping",
         [&] { return imDecryptFile(context(), path("link.Quarda128"), "pw", RemoveMode::KeepEncrypted, false); },
         true},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_EQ(c.operation(), c.done) << c.what;
        EXPECT_EQ(dialogs.texts(), c.done ? Strings{} : Strings{messages::kIsSymbolicLink}) << c.what;
        EXPECT_EQ(readFile(encrypted), encryptedBytes) << c.what;
        EXPECT_EQ(readFile(path("plain.txt")), "plain") << c.what;
        EXPECT_TRUE(fs::is_symlink(path("link.Quarda128")) && fs::is_symlink(path("plainlink")));
    }
    EXPECT_EQ(readFile(path("link")), "secret");
    EXPECT_EQ(entries(),
              (Strings{"inplace", "link", "link.Quarda128", "plain.txt", "plainlink", "real.txt.Quarda128"}));
}

// Records appended through a descriptor kept open while the file is encrypted would be lost
// with the original; the file stays as it is instead, every record in it.
TEST_F(FileSafetyTest, AFileWrittenToWhileEncryptedIsLeftAsItIs)
{
    make("log.txt", std::string(48 * 1024 * 1024, 'x'));
    const int writer = ::open(path("log.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> appended{0};
    std::thread appending([&] {
        const std::string record = "a record\n";
        while (!stop) {
            if (::write(writer, record.data(), record.size()) == static_cast<ssize_t>(record.size()))
                appended += record.size();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    bool refused = false;
    try {
        refused = !imEncryptFile(context(), path("log.txt"), "pw", "pw");
    } catch (const EngineError& e) {
        refused = std::string(e.what()).find("changed while it was read") != std::string::npos;
        EXPECT_TRUE(refused) << e.what();
    }
    stop = true;
    appending.join();
    ::close(writer);
    EXPECT_TRUE(refused);
    EXPECT_EQ(entries(), Strings{"log.txt"});
    EXPECT_EQ(fs::file_size(path("log.txt")), 48u * 1024 * 1024 + appended);
}

TEST_F(FileSafetyTest, AnEarlierPlainFileReplacedByDecryptionGoesToTheTrash)
{
    for (const RemoveMode removeMode : {RemoveMode::KeepEncrypted, RemoveMode::DeleteEncrypted}) {
        const std::string encrypted = makeEncrypted("report.doc", "decrypted", 128, "pw");
        make("report.doc", "edited since");
        EXPECT_TRUE(imDecryptFile(context(), encrypted, "pw", removeMode, false));
        EXPECT_TRUE(dialogs.texts().empty());
        EXPECT_EQ(dialogs.notices(),
                  Strings{"The earlier \"report.doc\" was moved to the Trash; the decrypted file took its place"});
        EXPECT_EQ(readFile(path("report.doc")), "decrypted");
        const fs::path trash = home() / ".local/share/Trash";
        const std::string trashed = removeMode == RemoveMode::KeepEncrypted ? "report.doc" : "report.2.doc";
        EXPECT_EQ(readFile((trash / "files" / trashed).string()), "edited since");
        EXPECT_NE(readFile((trash / "info" / (trashed + ".trashinfo")).string()).find("Path=" + folder()),
                  std::string::npos);
        dialogs.clear();
        fs::remove_all(folder());
        fs::create_directory(folder());
    }
}

// A drive whose top folder the user may not write has no Trash for them: the earlier plain file
// is kept beside the decrypted one under the first free name, never destroyed, and they are
// told so.
TEST_F(FileSafetyTest, WithoutATrashTheEarlierPlainFileIsKeptUnderAFreeName)
{
    const std::string drive = (home() / "drive").string();
    const quarda::test::OwnFileSystem mounted(quarda::test::OwnFileSystem::Kind::Attributes, drive);
    if (!mounted.mounted()) GTEST_SKIP() << mounted.whyNot();
    const std::string docs = drive + "/docs";
    fs::create_directory(docs);
    const std::string plain = docs + "/report.txt";
    quarda::test::writeFile(plain, "decrypted");
    ASSERT_TRUE(imEncryptFile(context(), plain, "pw", "pw"));
    quarda::test::writeFile(plain, "edited since");
    quarda::test::writeFile(docs + "/report (earlier).txt", "older still");
    ASSERT_EQ(::chmod(drive.c_str(), 0555), 0);
    {
        const quarda::test::ScopedOrdinaryUser user;
        if (!user.active()) GTEST_SKIP() << "root could not give up its privileges";
        dialogs.clear();
        EXPECT_TRUE(imDecryptFile(context(), plain + ".Quarda128", "pw", RemoveMode::KeepEncrypted, false));
    }
    ::chmod(drive.c_str(), 0755);
    EXPECT_EQ(readFile(plain), "decrypted");
    EXPECT_EQ(readFile(docs + "/report (earlier 2).txt"), "edited since");
    EXPECT_EQ(readFile(docs + "/report (earlier).txt"), "older still");
    ASSERT_EQ(dialogs.notices().size(), 1u);
    EXPECT_NE(dialogs.notices()[0].find("kept as \"report (earlier 2).txt\""), std::string::npos)
        << dialogs.notices()[0];
}

// A second run on a file that a first is still encrypting is told so, not sent to look for hard
// links; a link that leads nowhere where the encrypted file goes is asked about like any file.
TEST_F(FileSafetyTest, MessagesSayWhatIsInTheWay)
{
    make("notes.txt", "plain");
    {
        quarda::platform::WorkingFile running;
        ASSERT_EQ(running.secondNameOf(path("notes.txt"), path("notes.txt"), quarda::platform::kWorkingEncrypt), 0);
        EXPECT_FALSE(imEncryptFile(context(), path("notes.txt"), "pw", "pw"));
        EXPECT_EQ(dialogs.texts(), Strings{messages::kBeingWorkedOn});
    }
    dialogs.clear();
    fs::create_symlink("nowhere", path("notes.txt.Quarda128"));
    dialogs.answer(quarda::platform::Answer::No);
    EXPECT_FALSE(imEncryptFile(context(), path("notes.txt"), "pw", "pw"));
    EXPECT_EQ(dialogs.texts(), Strings{messages::kEncryptedVersionExists});
    EXPECT_TRUE(fs::is_symlink(path("notes.txt.Quarda128")));
}

// On a real file system that fills up: the engine's error comes before anything changes, and
// no working file stays behind. Needs a small file system of its own, mounted in a namespace
// of the child that runs the case.
TEST_F(FileSafetyTest, AFullDiskLosesNothingAndLeavesNothing)
{
    constexpr int kNoMount = 77;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ns = ::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        if (!ns || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder().c_str(), "tmpfs", 0, "size=4m") != 0)
            std::_Exit(kNoMount);
        // 1.5 MiB encrypts in 4 MiB; then a filler leaves too little room for another copy.
        make("a.bin", std::string(1536 * 1024, 'a'));
        if (!imEncryptFile(context(), path("a.bin"), "pw", "pw")) std::_Exit(1);
        const std::string encryptedBytes = readFile(path("a.bin.Quarda128"));
        make("filler", std::string(1536 * 1024, 'f'));
        make("b.bin", std::string(600 * 1024, 'b'));
        int failures = 0;
        for (const auto& op :
             std::vector<std::function<bool()>>{[&] {
                                                    return imDecryptFile(context(), path("a.bin.Quarda128"), "pw",
                                                                         RemoveMode::KeepEncrypted, false);
                                                },
                                                [&] {
                                                    return imDecryptFile(context(), path("a.bin.Quarda128"), "pw",
                                                                         RemoveMode::DeleteEncrypted, false);
                                                },
                                                [&] { return imEncryptFile(context(), path("b.bin"), "pw", "pw"); }}) {
            try {
                op();
                ++failures;  // it cannot have fitted
            } catch (const EngineError& e) {
                const std::string text = e.what();
                if (text.find("No space left") == std::string::npos) ++failures;
                // The file that could not be written is named: a working file's name means nothing.
                if (text.find(".quarda-") != std::string::npos) ++failures;
            }
            if (entries() != Strings{"a.bin.Quarda128", "b.bin", "filler"}) ++failures;
            if (readFile(path("a.bin.Quarda128")) != encryptedBytes) ++failures;
            if (readFile(path("b.bin")) != std::string(600 * 1024, 'b')) ++failures;
        }
        std::_Exit(failures == 0 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the first encryption failed, 2: a case lost or left something";
}

}  // namespace
