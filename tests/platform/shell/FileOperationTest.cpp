// Copy, move and delete end to end over real files, with the person's answers scripted.
#include <cerrno>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "platform/Translations.h"
#include "platform/shell/fileops/FileTree.h"
#include "platform/shell/fileops/ShellFileOperation.h"
#include "support/CaseName.h"
#include "support/ShellSupport.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

using platform::FileAnswer;
using platform::FileOperationKind;
using platform::FileQuestionKind;

class FileOperationTest : public TemporaryHomeTest {
protected:
    FileOperationTest() : installed_(questions_)
    {
        makeFolder(src());
        makeFolder(dst());
    }
    std::string src(const std::string& name = {}) const { return file("src") + (name.empty() ? "" : "/" + name); }
    std::string dst(const std::string& name = {}) const { return file("dst") + (name.empty() ? "" : "/" + name); }

    platform::FileOperationResult run(FileOperationKind kind, std::vector<std::string> sources,
                                      const std::string& target, std::uint32_t flags = 0)
    {
        platform::FileOperationRequest r;
        r.owner = &owner_;
        r.kind = kind;
        r.sources = std::move(sources);
        r.target = target;
        r.flags = flags;
        return platform::runFileOperation(r);
    }

    platform::ScriptedDialogs questions_;
    platform::ScopedDialogs installed_;
    QWidget owner_;
};

TEST_F(FileOperationTest, CopyAndMoveCarryFilesFoldersAndLinks)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        std::filesystem::remove_all(src());
        std::filesystem::remove_all(dst());
        makeFolder(src("tree/inner"));
        makeFolder(dst());
        writeFile(src("plain file.txt"), "plain");
        writeFile(src("tree/inner/deep.bin"), std::string(3 << 20, 'x'));
        chmod(src("tree/inner/deep.bin").c_str(), 0640);
        ASSERT_EQ(symlink("inner/deep.bin", src("tree/link").c_str()), 0);
        chmod(src("tree").c_str(), 0550);  // a read-only folder copies too

        const auto r = run(move ? FileOperationKind::Move : FileOperationKind::Copy,
                           {src("plain file.txt"), src("tree")}, dst());
        chmod(src("tree").c_str(), 0750);
        chmod(dst("tree").c_str(), 0750);

        EXPECT_EQ(r.code, 0);
        EXPECT_FALSE(r.aborted);
        EXPECT_TRUE(r.errors.empty());
        EXPECT_TRUE(questions_.fileQuestions().empty());
        EXPECT_EQ(readFile(dst("plain file.txt")), "plain");
        EXPECT_EQ(readFile(dst("tree/inner/deep.bin")).size(), 3u << 20);
        struct stat st {};
        ASSERT_EQ(stat(dst("tree/inner/deep.bin").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(std::filesystem::read_symlink(dst("tree/link")), "inner/deep.bin");
        EXPECT_EQ(exists(src("plain file.txt")), !move);
        EXPECT_EQ(exists(src("tree")), !move);
        // No temporary copies stay behind.
        EXPECT_EQ(listFolder(dst()), (std::vector<std::string>{"plain file.txt", "tree"}));
    }
}

struct ReplaceCase {
    const char* name;
    std::vector<FileAnswer> answers;
    std::uint32_t flags;
    bool aReplaced, bReplaced;
    std::size_t asked;
    bool aborted;
};

class ReplaceTest : public FileOperationTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, ExistingFilesAreReplacedAsAnswered)
{
    const auto& c = GetParam();
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        for (const char* n : {"a.txt", "b.txt"}) {
            writeFile(src(n), "new");
            writeFile(dst(n), "old");
        }
        platform::ScriptedDialogs local;
        platform::ScopedDialogs use(local);
        for (auto a : c.answers) local.answer(a);
        const auto r = run(move ? FileOperationKind::Move : FileOperationKind::Copy, {src("a.txt"), src("b.txt")},
                           dst(), c.flags);
        EXPECT_EQ(readFile(dst("a.txt")), c.aReplaced ? "new" : "old");
        EXPECT_EQ(readFile(dst("b.txt")), c.bReplaced ? "new" : "old");
        // A move that was not done leaves its source; nothing is lost.
        EXPECT_EQ(exists(src("a.txt")), !(move && c.aReplaced));
        EXPECT_EQ(exists(src("b.txt")), !(move && c.bReplaced));
        ASSERT_EQ(local.fileQuestions().size(), c.asked);
        for (const auto& q : local.fileQuestions()) {
            EXPECT_EQ(q.kind, FileQuestionKind::Replace);
            EXPECT_TRUE(q.offerAll);
            EXPECT_EQ(q.owner, &owner_);
            EXPECT_NE(q.text.find("named \"" + std::filesystem::path(q.path).filename().string() + "\""),
                      std::string::npos);
        }
        EXPECT_EQ(r.aborted, c.aborted);
        EXPECT_TRUE(r.errors.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaceTest,
    ::testing::Values(ReplaceCase{"YesNo", {FileAnswer::Yes, FileAnswer::No}, 0, true, false, 2, true},
                      ReplaceCase{"NoYes", {FileAnswer::No, FileAnswer::Yes}, 0, false, true, 2, true},
                      ReplaceCase{"YesToAll", {FileAnswer::YesToAll}, 0, true, true, 1, false},
                      ReplaceCase{"Cancel", {FileAnswer::Cancel}, 0, false, false, 1, true},
                      ReplaceCase{"NoConfirmation", {}, platform::FOF_NOCONFIRMATION, true, true, 0, false}),
    quarda::test::DescribedBy<&ReplaceCase::name>());

// A copy killed while its new file is under a working name (no unnamed files here) leaves it
// recorded; the next file operation removes it.
TEST_F(FileOperationTest, AKilledCopysLeftoverGoesWithTheNextOperation)
{
    writeFile(src("big.bin"), std::string(1 << 20, 'b'));
    writeFile(src("small.txt"), "small");
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("QUARDA_TEST_NO_UNNAMED_FILES", "1", 1);
        ::setenv("QUARDA_TEST_STOP_AT", "copy-written", 1);
        platform::filetree::copyEntry(src("big.bin"), dst("big.bin"), {}, platform::FileMetadata::Owner::Leave);
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dst())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(names().size(), 1u);
    EXPECT_EQ(names()[0].rfind(".big.bin.quarda-", 0), 0u) << names()[0];

    EXPECT_EQ(run(FileOperationKind::Copy, {src("small.txt")}, dst(), platform::FOF_SILENT).code, 0);
    EXPECT_EQ(names(), std::vector<std::string>{"small.txt"});
}

TEST_F(FileOperationTest, MergingIntoAnExistingFolderAsksAndKeepsWhatWasRefused)
{
    makeFolder(src("d"));
    makeFolder(dst("d"));
    writeFile(src("d/x"), "new x");
    writeFile(src("d/y"), "new y");
    writeFile(dst("d/x"), "old x");
    questions_.answer(FileAnswer::Yes);  // merge the folder
    questions_.answer(FileAnswer::No);  // keep the old x
    const auto r = run(FileOperationKind::Move, {src("d")}, dst());
    ASSERT_EQ(questions_.fileQuestions().size(), 2u);
    EXPECT_EQ(questions_.fileQuestions()[0].kind, FileQuestionKind::MergeFolder);
    EXPECT_EQ(questions_.fileQuestions()[1].kind, FileQuestionKind::Replace);
    EXPECT_EQ(readFile(dst("d/x")), "old x");
    EXPECT_EQ(readFile(dst("d/y")), "new y");
    EXPECT_EQ(readFile(src("d/x")), "new x");  // the refused item stays in its folder
    EXPECT_FALSE(exists(src("d/y")));
    EXPECT_TRUE(r.aborted);
}

TEST_F(FileOperationTest, CopiesIntoTheirOwnFolderGetFreeNamesAndFoldersNotIntoThemselves)
{
    writeFile(src("note.txt"), "n");
    makeFolder(src("box"));
    run(FileOperationKind::Copy, {src("note.txt")}, src());
    run(FileOperationKind::Copy, {src("note.txt")}, src());
    EXPECT_EQ(readFile(src("note - Copy.txt")), "n");
    EXPECT_EQ(readFile(src("note - Copy (2).txt")), "n");

    const auto r = run(FileOperationKind::Copy, {src("box")}, src("box"), platform::FOF_NOERRORUI);
    EXPECT_NE(r.code, 0);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("subfolder"), std::string::npos);
    EXPECT_TRUE(listFolder(src("box")).empty());
    EXPECT_TRUE(questions_.fileQuestions().empty());  // no error window with FOF_NOERRORUI
}

TEST_F(FileOperationTest, AReadOnlyTargetFolderFailsVisiblyAndKeepsTheSource)
{
    ScopedOrdinaryUser ordinary;
    if (!ordinary.active()) GTEST_SKIP() << "permission bits cannot be made to bind here";
    writeFile(src("a.txt"), "a");
    writeFile(src("b.txt"), "b");
    makeFolder(dst("locked"));
    chmod(dst("locked").c_str(), 0555);
    for (const auto kind : {FileOperationKind::Copy, FileOperationKind::Move}) {
        platform::ScriptedDialogs local;
        platform::ScopedDialogs use(local);
        local.answer(FileAnswer::Ok);  // go on after the first error
        const auto r = run(kind, {src("a.txt"), src("b.txt")}, dst("locked"));
        EXPECT_EQ(r.code, EACCES);
        ASSERT_EQ(r.errors.size(), 2u);
        ASSERT_EQ(local.fileQuestions().size(), 2u);
        EXPECT_EQ(local.fileQuestions()[0].kind, FileQuestionKind::Error);
        EXPECT_TRUE(local.fileQuestions()[0].offerCancel);
        EXPECT_FALSE(local.fileQuestions()[1].offerCancel);  // the last item: nothing left to cancel
        EXPECT_NE(local.fileQuestions()[0].text.find("\"a.txt\""), std::string::npos);
        EXPECT_NE(local.fileQuestions()[0].text.find("Permission denied"), std::string::npos);
        EXPECT_EQ(readFile(src("a.txt")), "a");
        EXPECT_EQ(readFile(src("b.txt")), "b");
        EXPECT_TRUE(listFolder(dst("locked")).empty());
    }
    chmod(dst("locked").c_str(), 0755);
}

TEST_F(FileOperationTest, ACrossVolumeMoveThatFailsHalfWayLosesNothing)
{
    const std::string shm = "/dev/shm";
    if (!onOtherVolume(shm, home().string())) GTEST_SKIP() << "/dev/shm is on the same volume";
    ScopedOrdinaryUser ordinary;
    const std::string there = shm + "/quarda-test-" + std::to_string(getpid());
    makeFolder(there + "/d/locked");
    makeFolder(src("d/locked"));
    writeFile(src("d/free.txt"), "free");
    writeFile(src("d/locked/kept.txt"), "kept");
    writeFile(src("whole.bin"), std::string(1 << 20, 'w'));
    chmod((there + "/d/locked").c_str(), 0555);
    questions_.answer(FileAnswer::YesToAll);  // merge into the existing d
    questions_.answer(FileAnswer::Ok);  // the error for kept.txt

    const auto r = run(FileOperationKind::Move, {src("d"), src("whole.bin")}, there);

    EXPECT_EQ(readFile(there + "/whole.bin").size(), 1u << 20);
    EXPECT_FALSE(exists(src("whole.bin")));
    EXPECT_EQ(readFile(there + "/d/free.txt"), "free");
    EXPECT_FALSE(exists(src("d/free.txt")));
    if (ordinary.active()) {
        EXPECT_EQ(r.code, EACCES);
        EXPECT_EQ(readFile(src("d/locked/kept.txt")), "kept");  // not copied, so not removed
        EXPECT_FALSE(exists(there + "/d/locked/kept.txt"));
    }
    chmod((there + "/d/locked").c_str(), 0755);
    std::filesystem::remove_all(there);
}

TEST_F(FileOperationTest, DeleteAsksOnceAndHonoursNo)
{
    writeFile(src("a"), "a");
    writeFile(src("b"), "b");
    questions_.answer(FileAnswer::No);
    auto r = run(FileOperationKind::Delete, {src("a"), src("b")}, {});
    ASSERT_EQ(questions_.fileQuestions().size(), 1u);
    EXPECT_EQ(questions_.fileQuestions()[0].kind, FileQuestionKind::Delete);
    EXPECT_EQ(questions_.fileQuestions()[0].text, "Are you sure you want to permanently delete these 2 items?");
    EXPECT_TRUE(r.aborted);
    EXPECT_TRUE(exists(src("a")) && exists(src("b")));

    // A permanent delete removes a tree without following its links out of it.
    makeFolder(src("tree/sub"));
    makeFolder(file("outside"));
    writeFile(file("outside/precious"), "p");
    ASSERT_EQ(symlink(file("outside").c_str(), src("tree/sub/link").c_str()), 0);
    questions_.answer(FileAnswer::Yes);
    r = run(FileOperationKind::Delete, {src("tree")}, {});
    EXPECT_EQ(questions_.fileQuestions().back().text, "Are you sure you want to permanently delete \"tree\"?");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(exists(src("tree")));
    EXPECT_EQ(readFile(file("outside/precious")), "p");
}

TEST_F(FileOperationTest, RenameTakesAFreeNameOnly)
{
    writeFile(src("old name"), "o");
    writeFile(src("taken"), "t");
    auto r = run(FileOperationKind::Rename, {src("old name")}, "taken", platform::FOF_NOERRORUI);
    EXPECT_EQ(r.code, EEXIST);
    EXPECT_EQ(readFile(src("taken")), "t");
    r = run(FileOperationKind::Rename, {src("old name")}, "new name");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(readFile(src("new name")), "o");
    EXPECT_FALSE(exists(src("old name")));
}

// The program's German translation, installed for the lifetime of the object.
class GermanTexts {
public:
    GermanTexts()
    {
        loaded_ = translator_.load(QString::fromStdString(platform::translationsFolder() + "/pelora-quarda_de.qm"));
        if (loaded_) QCoreApplication::installTranslator(&translator_);
    }
    ~GermanTexts() { QCoreApplication::removeTranslator(&translator_); }
    GermanTexts(const GermanTexts&) = delete;
    GermanTexts& operator=(const GermanTexts&) = delete;
    bool loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

// In German the questions, the progress and the refusals read as German does, the names where
// its words want them.
TEST_F(FileOperationTest, QuestionsProgressAndRefusalsSpeakTheUsersLanguage)
{
    const GermanTexts german;
    ASSERT_TRUE(german.loaded());
    writeFile(src("a.txt"), std::string(2 << 20, 'a'));
    writeFile(dst("a.txt"), "old");
    QString title, item;
    questions_.onFileQuestion([&](const platform::FileQuestion&) {
        for (auto* w : owner_.findChildren<QProgressDialog*>("FileOperationProgress")) {
            title = w->windowTitle();
            item = w->labelText();
        }
    });
    questions_.answer(FileAnswer::No);
    run(FileOperationKind::Copy, {src("a.txt")}, dst());
    ASSERT_EQ(questions_.fileQuestions().size(), 1u);
    EXPECT_EQ(questions_.fileQuestions()[0].caption, "Ersetzen der Datei bestätigen");
    EXPECT_EQ(
        questions_.fileQuestions()[0].text,
        "Dieser Ordner enthält bereits eine Datei namens „a.txt“.\r\n\r\nMöchten Sie die vorhandene Datei ersetzen?");
    EXPECT_EQ(title, "Kopieren...");
    EXPECT_EQ(item, "a.txt wird kopiert");

    questions_.answer(FileAnswer::No);
    run(FileOperationKind::Delete, {src("a.txt")}, {});
    EXPECT_EQ(questions_.fileQuestions().back().caption, "Löschen der Datei bestätigen");
    EXPECT_EQ(questions_.fileQuestions().back().text, "Möchten Sie „a.txt“ wirklich endgültig löschen?");

    writeFile(src("taken"), "t");
    const auto r = run(FileOperationKind::Rename, {src("a.txt")}, "taken");
    EXPECT_EQ(r.code, EEXIST);
    EXPECT_EQ(questions_.fileQuestions().back().caption, "Fehler beim Umbenennen von Datei oder Ordner");
    EXPECT_EQ(questions_.fileQuestions().back().text,
              "„a.txt“ kann nicht umbenannt werden: ein Objekt dieses Namens gibt es bereits.");
}

TEST_F(FileOperationTest, LongWorkHasAProgressWindowUnlessSilent)
{
    for (const bool silent : {false, true}) {
        writeFile(src("big.bin"), std::string(2 << 20, 'b'));
        writeFile(dst("big.bin"), "old");
        platform::ScriptedDialogs local;
        platform::ScopedDialogs use(local);
        int windows = -1;
        int visible = -1;
        local.onFileQuestion([&](const platform::FileQuestion&) {
            const auto found = owner_.findChildren<QProgressDialog*>("FileOperationProgress");
            windows = static_cast<int>(found.size());
            visible = static_cast<int>(
                std::count_if(found.begin(), found.end(), [](auto* w) { return w->isVisible(); }));
        });
        local.answer(FileAnswer::Yes);
        run(FileOperationKind::Copy, {src("big.bin")}, dst(), silent ? platform::FOF_SILENT : 0);
        EXPECT_EQ(windows, silent ? 0 : 1);
        EXPECT_EQ(visible, 0) << "the progress window is never over a question";
        EXPECT_TRUE(owner_.findChildren<QProgressDialog*>().empty());  // gone when the work is done
    }
}

// The work is made long by a slowed disk (what the progress watches is the work's own time,
// however fast the machine): two files of kSlowFile bytes each take two seconds or more.
constexpr std::size_t kSlowFile = 16u << 20;
constexpr const char* kSlowDisk = "8";  // MiB/s

// Seen through a timer that runs whenever the operation lets events run.
class ProgressWatch {
public:
    explicit ProgressWatch(QWidget& owner) : owner_(owner)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (auto* w : owner_.findChildren<QProgressDialog*>("FileOperationProgress"))
                if (w->isVisible()) {
                    ++visibleTicks;
                    window = w;
                }
        });
        timer_.start(20);
    }
    int visibleTicks = 0;
    QPointer<QProgressDialog> window;

private:
    QWidget& owner_;
    QTimer timer_;
};

TEST_F(FileOperationTest, TheProgressStandsAsideForAQuestionAndComesBackForTheWork)
{
    writeFile(src("first.bin"), std::string(kSlowFile, 'f'));
    writeFile(src("second.bin"), "new");
    writeFile(src("third.bin"), std::string(kSlowFile, 't'));
    writeFile(dst("second.bin"), "old");
    const ScopedEnvironment slow("QUARDA_TEST_SLOW_DISK", kSlowDisk);
    ProgressWatch watch(owner_);
    int beforeQuestion = -1, duringQuestion = -1;
    questions_.onFileQuestion([&](const platform::FileQuestion&) {
        beforeQuestion = watch.visibleTicks;
        // However long the person takes, the progress does not come up over the question.
        QTest::qWait(1500);
        duringQuestion = watch.visibleTicks - beforeQuestion;
    });
    questions_.answer(FileAnswer::Yes);
    const auto r = run(FileOperationKind::Copy, {src("first.bin"), src("second.bin"), src("third.bin")}, dst());
    EXPECT_EQ(r.code, 0);
    EXPECT_GT(beforeQuestion, 0) << "the first file's long copy showed no progress";
    EXPECT_EQ(duringQuestion, 0) << "the progress window came up over the question";
    EXPECT_GT(watch.visibleTicks, beforeQuestion) << "the progress did not come back for the third file";
    EXPECT_EQ(readFile(dst("second.bin")), "new");
    EXPECT_EQ(readFile(dst("third.bin")), std::string(kSlowFile, 't'));
}

TEST_F(FileOperationTest, CancelOnTheProgressKeepsWhatIsDoneAndLeavesTheRestWhole)
{
    const std::vector<std::string> names = {"a.bin", "b.bin", "c.bin"};
    std::vector<std::string> sources;
    for (const auto& n : names) {
        writeFile(src(n), std::string(kSlowFile, n[0]));
        sources.push_back(src(n));
    }
    const ScopedEnvironment slow("QUARDA_TEST_SLOW_DISK", kSlowDisk);
    ProgressWatch watch(owner_);
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        // Pressed once the first file is across, while the second is under way.
        if (watch.window && watch.window->isVisible() && exists(dst("a.bin"))) watch.window->cancel();
    });
    cancel.start(20);
    const auto r = run(FileOperationKind::Copy, sources, dst());
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.code, ECANCELED);
    EXPECT_TRUE(questions_.fileQuestions().empty()) << "a cancel is no error to report";
    int copied = 0;
    for (const auto& n : names) {
        EXPECT_EQ(readFile(src(n)), std::string(kSlowFile, n[0])) << n;
        if (exists(dst(n))) {
            ++copied;
            EXPECT_EQ(readFile(dst(n)), std::string(kSlowFile, n[0])) << n << " is not whole";
        }
    }
    EXPECT_GE(copied, 1);
    EXPECT_LT(copied, 3) << "Cancel stopped nothing";
    // Whatever was under way when Cancel came leaves nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dst()), std::filesystem::directory_iterator()), copied);
}

}  // namespace
}  // namespace quarda::test
