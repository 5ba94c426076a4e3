#include "OperationsFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/FileOperations.h"

namespace quarda::test {

namespace fs = std::filesystem;

OperationsTest::OperationsTest() : fastKdf_("QUARDA_TEST_FAST_KDF", "1") { fs::create_directory(folder()); }

OperationContext OperationsTest::context(int mode) { return OperationContext{mode, processEngines(), dialogs}; }

OperationsTest::~OperationsTest()
{
    Engine128.reset();
    Engine25.reset();
}

std::string OperationsTest::folder() const { return (home() / "files").string(); }

std::string OperationsTest::make(const std::string& name, const std::string& contents)
{
    writeFile(path(name), contents);
    return path(name);
}

std::string OperationsTest::makeEncrypted(const std::string& name, const std::string& contents, int mode,
                                          const std::string& password)
{
    make(name, contents);
    const bool done = imEncryptFile(context(mode), path(name), password, password);
    dialogs.clear();
    EXPECT_TRUE(done) << name;
    return path(name) + (mode == 25 ? kExtension25 : kExtension128);
}

std::vector<std::string> OperationsTest::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

LockedFolder::LockedFolder(std::string path) : path_(std::move(path))
{
    locked_ = user_.active() && ::chmod(path_.c_str(), 0555) == 0;
}

LockedFolder::~LockedFolder()
{
    if (locked_) ::chmod(path_.c_str(), 0755);
}

}  // namespace quarda::test
