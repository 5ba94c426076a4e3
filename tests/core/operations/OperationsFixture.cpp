#include "OperationsFixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/FileOperations.h"

namespace quarda::test {

namespace fs = std::filesystem;

OperationsTest::OperationsTest()
    : fastKdf_("QUARDA_TEST_FAST_KDF", "1"), installed_(dialogs)
{
    fs::create_directory(folder());
    EncryptionMode = 128;
}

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

std::string OperationsTest::makeEncrypted(const std::string& name, const std::string& contents,
                                          int mode, const std::string& password)
{
    make(name, contents);
    EncryptionMode = mode;
    const bool done = imEncryptFile(path(name), password, password);
    dialogs.clear();
    EXPECT_TRUE(done) << name;
    return path(name) + (mode == 25 ? kExtension25 : kExtension128);
}

std::vector<std::string> OperationsTest::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

bool setImmutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

LockedFolder::LockedFolder(std::string path) : path_(std::move(path))
{
    if (::geteuid() == 0)
        locked_ = setImmutable(path_, true);
    else
        locked_ = ::chmod(path_.c_str(), 0555) == 0;
}

LockedFolder::~LockedFolder()
{
    if (!locked_) return;
    if (::geteuid() == 0)
        setImmutable(path_, false);
    else
        ::chmod(path_.c_str(), 0755);
}

PartialSystemDirectory::PartialSystemDirectory(bool with128, bool with25)
    : variable_("QUARDA_SYSTEM_DIR", folder_.path().string())
{
    for (const auto& [wanted, stem] : {std::pair{with128, "QuardaActiveDll"}, std::pair{with25, "Quarda25ActiveDll"}}) {
        if (!wanted) continue;
        for (const char* suffix : {".dll", ".classes"})
            fs::copy_file(fs::path(engineDirectory()) / (std::string(stem) + suffix),
                          folder_.path() / (std::string(stem) + suffix));
    }
}

}  // namespace quarda::test
