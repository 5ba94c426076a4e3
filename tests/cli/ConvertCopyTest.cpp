// The conversion's decrypted copy never has a name anyone could read it under: it has none at
// all where the file system offers that, else it is in a folder of ours beside the file that
// only its owner may enter, gone when the conversion is.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::runQuarda;
using quarda::test::writeFile;

namespace {

namespace fs = std::filesystem;

TEST(ConvertCopyTest, TheDecryptedCopyHasNoNameOrOneOnlyItsOwnerMayReach)
{
    const quarda::test::TemporaryFolder home;
    const quarda::test::ScopedEnvironment homeVar("HOME", home.path().string());
    const quarda::test::ScopedEnvironment state("XDG_STATE_HOME", (home.path() / "state").string());
    const quarda::test::ScopedEnvironment config("XDG_CONFIG_HOME", (home.path() / "config").string());
    const quarda::test::ScopedEnvironment fastKdf("QUARDA_TEST_FAST_KDF", "1");
    const std::string folder = (home.path() / "files").string();
    fs::create_directory(folder);
    const std::string plain = "the plain text that nobody else may read\n";
    writeFile(folder + "/a.txt", plain);
    ASSERT_EQ(runQuarda({"encrypt", "--password-stdin", "--mode", "128", "a.txt"}, "pw\n", folder).exitCode, 0);

    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        std::optional<quarda::test::ScopedEnvironment> named;
        if (!unnamed) named.emplace("QUARDA_TEST_NO_UNNAMED_FILES", "1");
        int seen = 0;
        const auto r =
            quarda::test::runQuardaChangingAt({"convert", "--password-stdin", "--yes", "a.txt.Quarda128"}, "pw\n",
                                              folder, "linked", [&] {
                                                  for (const auto& entry : fs::directory_iterator(folder)) {
                                                      const std::string name = entry.path().filename().string();
                                                      if (name[0] != '.') {
                                                          EXPECT_NE(readFile(entry.path().string()), plain) << name;
                                                          continue;
                                                      }
                                                      ++seen;
                                                      ASSERT_TRUE(entry.is_directory()) << name;
                                                      struct stat st {};
                                                      ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
                                                      EXPECT_EQ(st.st_mode & 07777, 0700u) << name;
                                                  }
                                              });
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(seen, 1);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"a.txt.Quarda128", "a.txt.Quarda25"}));
        fs::remove(folder + "/a.txt.Quarda25");
    }
}

}  // namespace
