// Type names from the file name: the names the MIME database's globs cannot match are told
// without asking it, so that shortcut must never answer for a name a glob does match.
#include <random>
#include <string>
#include <vector>

#include <QMimeDatabase>
#include <QMimeType>

#include <gtest/gtest.h>

#include "platform/shell/FileTypes.h"

using quarda::platform::anyTypeGlobMayMatch;
using quarda::platform::fileTypeForName;

namespace {

bool databaseKnows(const std::string& name)
{
    static const QMimeDatabase database;
    return !database.mimeTypeForFile(QString::fromStdString(name), QMimeDatabase::MatchExtension).isDefault();
}

// Names a glob matches in every way one can: whole names, endings, compound and case-sensitive
// extensions, brackets, and names beside them that must not be taken for them.
TEST(FileTypesTest, NoNameAGlobMatchesIsTakenForAnUnknownOne)
{
    const char* names[] = {"Makefile",
                           "makefile.am",
                           "GNUmakefile",
                           "README",
                           "readme.md",
                           "README.txt",
                           "core",
                           "cores",
                           "x.tar.gz",
                           "x.TAR.GZ",
                           "x.tar.gz2",
                           "a.C",
                           "a.c",
                           "notes~",
                           "file,v",
                           "50%",
                           "libz.so.1",
                           "libz.so.1.2",
                           "001.vdr",
                           "01.vdr",
                           "page.1",
                           "page.10",
                           ".bashrc",
                           "x.",
                           "scan 0001",
                           "log.20240101",
                           "a.b.c.d",
                           "photo.JPG",
                           "Grüße.txt",
                           "Ünïcode",
                           "archive.7z.001",
                           "cover.anim3",
                           "CMakeLists.txt",
                           "meson.build",
                           "pom.xml",
                           "noext"};
    for (const char* name : names) EXPECT_TRUE(!databaseKnows(name) || anyTypeGlobMayMatch(name)) << name;
}

// Random names from the database's own extensions, numbers and letters, in mixed case.
TEST(FileTypesTest, RandomNamesAgreeWithTheDatabase)
{
    std::vector<std::string> pieces{"tar",      "gz",     "so",   "1",   "9",    "10", "txt", "TXT", "pdf",
                                    "Makefile", "readme", "core", "vdr", "anim", "j",  "7z",  "001", "log",
                                    "x",        "C",      "~",    ",v",  "%",    "",   "scan"};
    std::mt19937 random(7);
    int unknown = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string name;
        const int parts = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < parts; ++i) {
            if (i > 0 || random() % 4 == 0) name += random() % 5 == 0 ? "" : ".";
            name += pieces[random() % pieces.size()];
        }
        if (name.empty()) continue;
        const bool may = anyTypeGlobMayMatch(name);
        if (!may) ++unknown;
        ASSERT_TRUE(may || !databaseKnows(name)) << name;
    }
    EXPECT_GT(unknown, 1000) << "the shortcut should spare most unknown names";
}

TEST(FileTypesTest, AnUnknownNameIsNamedForItsExtension)
{
    EXPECT_EQ(fileTypeForName("scan 0001").typeName, "File");
    EXPECT_EQ(fileTypeForName("log.20240101").typeName, "20240101 File");
    EXPECT_EQ(fileTypeForName(".bashrc").typeName, "File");
    EXPECT_NE(fileTypeForName("Makefile").typeName, "File");
}

}  // namespace
