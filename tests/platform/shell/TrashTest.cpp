// Delete with undo: items go to the freedesktop Trash with info files other programs can read.
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include <QUrl>

#include <gtest/gtest.h>

#include "support/ShellSupport.h"
#include "platform/shell/fileops/PathEscape.h"
#include "platform/ScriptedDialogs.h"
#include "platform/shell/fileops/ShellFileOperation.h"
#include "platform/shell/Locations.h"
#include "platform/shell/fileops/Trash.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

using platform::FileAnswer;

// Key=value pairs of an info file.
std::map<std::string, std::string> readInfo(const std::string& path)
{
    std::map<std::string, std::string> keys;
    std::istringstream in(readFile(path));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Trash Info]");
    while (std::getline(in, line))
        if (auto eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    return keys;
}

class TrashTest : public TemporaryHomeTest {
protected:
    TrashTest() : installed_(questions_) {}
    std::string trash() const { return platform::homeTrashFolder(); }
    platform::ScriptedDialogs questions_;
    platform::ScopedDialogs installed_;
};

// The browser shows the Trash folder the deletions write to, whatever the environment holds.
TEST_F(TrashTest, TheBrowserAndTheDeletionsUseOneTrash)
{
    struct Case {
        const char* what;
        const char* variable;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"relative XDG_DATA_HOME", "XDG_DATA_HOME", "relative/data"},
        {"absolute XDG_DATA_HOME", "XDG_DATA_HOME", file("data")},
        {"no HOME", "HOME", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<ScopedEnvironment> set;
        std::optional<std::string> old;
        if (c.value) {
            set.emplace(c.variable, *c.value);
        } else if (const char* was = std::getenv(c.variable)) {
            old = was;
            unsetenv(c.variable);
        }
        EXPECT_EQ(platform::trashFilesFolder(), trash() + "/files") << c.what;
        if (old) setenv(c.variable, old->c_str(), 1);
    }
}

TEST_F(TrashTest, NamesWithPercentAndBlanksAreRecordedEscaped)
{
    EXPECT_EQ(trash(), (home() / ".local/share/Trash").string());
    makeFolder(file("work"));
    const std::string name = "50% off #1 report?.txt";
    const std::string original = file("work/" + name);
    writeFile(original, "report");
    makeFolder(file("work/a folder"));
    writeFile(file("work/a folder/inside"), "i");

    questions_.answer(FileAnswer::Yes);
    platform::FileOperationRequest r;
    r.kind = platform::FileOperationKind::Delete;
    r.sources = {original, file("work/a folder")};
    r.flags = platform::FOF_ALLOWUNDO;
    const auto result = platform::runFileOperation(r);
    EXPECT_EQ(result.code, 0);
    ASSERT_EQ(questions_.fileQuestions().size(), 1u);
    EXPECT_EQ(questions_.fileQuestions()[0].text, "Are you sure you want to move these 2 items to the Trash?");

    EXPECT_FALSE(exists(original));
    EXPECT_EQ(readFile(trash() + "/files/" + name), "report");
    EXPECT_EQ(readFile(trash() + "/files/a folder/inside"), "i");
    const auto info = readInfo(trash() + "/info/" + name + ".trashinfo");
    const std::string path = info.at("Path");
    EXPECT_EQ(path.find(' '), std::string::npos);
    EXPECT_NE(path.find("50%25%20off%20%231%20report%3F.txt"), std::string::npos);
    // Another reader decodes it to the very same path.
    EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(path)).toStdString(), original);
    EXPECT_TRUE(std::regex_match(info.at("DeletionDate"), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")));
    EXPECT_TRUE(exists(trash() + "/info/a folder.trashinfo"));
}

TEST_F(TrashTest, NameClashesGetUniqueNamesAndLinksGoThemselves)
{
    std::vector<std::string> paths;
    for (const char* folder : {"one", "two", "three"}) {
        makeFolder(file(folder));
        writeFile(file(std::string(folder) + "/same.txt"), folder);
        paths.push_back(file(std::string(folder) + "/same.txt"));
    }
    for (const auto& p : paths) ASSERT_TRUE(platform::moveToTrash(p).ok);
    EXPECT_EQ(listFolder(trash() + "/files"), (std::vector<std::string>{"same.2.txt", "same.3.txt", "same.txt"}));
    EXPECT_EQ(readFile(trash() + "/files/same.3.txt"), "three");
    EXPECT_EQ(platform::percentUnescape(readInfo(trash() + "/info/same.2.txt.trashinfo").at("Path")), paths[1]);

    makeFolder(file("target"));
    ASSERT_EQ(symlink(file("target").c_str(), file("link").c_str()), 0);
    const auto out = platform::moveToTrash(file("link"));
    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(std::filesystem::is_symlink(out.trashedPath));
    EXPECT_TRUE(exists(file("target")));

    const auto missing = platform::moveToTrash(file("not there"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, ENOENT);
}

TEST_F(TrashTest, ItemsOnAnotherVolumeGoToThatVolumesTrash)
{
    const std::string shm = "/dev/shm";
    if (!onOtherVolume(shm, home().string())) GTEST_SKIP() << "/dev/shm is on the same volume";
    const std::string topTrash = shm + "/.Trash-" + std::to_string(getuid());
    const bool hadTrash = exists(topTrash);
    const std::string work = shm + "/quarda-trash-" + std::to_string(getpid());
    makeFolder(work);
    writeFile(work + "/far 100%.txt", "far");

    const auto out = platform::moveToTrash(work + "/far 100%.txt");
    ASSERT_TRUE(out.ok) << out.reason;
    const bool sharedTrash = out.trashedPath.rfind(shm + "/.Trash/", 0) == 0;
    EXPECT_TRUE(sharedTrash || out.trashedPath.rfind(topTrash + "/files/", 0) == 0) << out.trashedPath;
    EXPECT_EQ(readFile(out.trashedPath), "far");
    // Relative to the volume's top folder.
    EXPECT_EQ(platform::percentUnescape(readInfo(out.infoPath).at("Path")),
              work.substr(shm.size() + 1) + "/far 100%.txt");
    struct stat st {};
    ASSERT_EQ(stat(topTrash.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::filesystem::remove(out.trashedPath);
    std::filesystem::remove(out.infoPath);
    std::filesystem::remove_all(work);
    if (!hadTrash) std::filesystem::remove_all(topTrash);
}

TEST(PathEscape, BytesSurviveTheRoundTrip)
{
    const std::string allBytes = [] {
        std::string s;
        for (int b = 1; b < 256; ++b) s.push_back(static_cast<char>(b));
        return s;
    }();
    const std::string escaped = platform::percentEscapePath(allBytes);
    for (const char c : escaped)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::string("%-_.~/").find(c) != std::string::npos);
    EXPECT_EQ(platform::percentUnescape(escaped), allBytes);
    EXPECT_EQ(platform::percentEscapePath("/a b/%.txt"), "/a%20b/%25.txt");
    EXPECT_FALSE(platform::percentUnescape("bad%2").has_value());
    EXPECT_FALSE(platform::percentUnescape("bad%zz").has_value());
}

}  // namespace
}  // namespace quarda::test
