#include "core/operations/OperationSteps.h"

#include <sys/stat.h>

#include <random>

#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ProgramEnd.h"

namespace quarda::operations {

std::size_t encryptedExtensionLength(std::string_view name)
{
    const std::string ext = platform::upperCase(platform::extractFileExt(name));
    if (ext == ".QUARDA128") return 10;
    if (ext == ".QUARDA25") return 9;
    return 0;
}

const char* extensionFor(int mode) { return mode == 25 ? kExtension25 : kExtension128; }

std::string freeNameBeside(const std::string& near, std::string_view purpose)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    const std::string folder = platform::extractFilePath(near);
    for (;;) {
        std::string name = folder + ".quarda-" + std::string(purpose) + "-";
        for (int i = 0; i < 12; ++i) name += kChars[random() % (sizeof kChars - 1)];
        if (!platform::fileExists(name) && !platform::folderExists(name)) return name;
    }
}

namespace {

// An entry that a file may replace: anything but a folder (or a link to one), a symbolic link
// that leads nowhere included, since it blocks the name as much as a file does.
bool replaceableEntry(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !platform::folderExists(path);
}

}  // namespace

bool replaceFile(const std::string& from, const std::string& to)
{
    std::string aside;
    if (replaceableEntry(to)) {
        aside = freeNameBeside(to, "replaced");
        if (!platform::moveFile(to, aside)) {
            platform::deleteFile(to);
            aside.clear();
        }
    }
    if (!platform::moveFile(from, to)) {
        if (!aside.empty()) platform::moveFile(aside, to);
        return false;
    }
    if (!aside.empty()) platform::deleteFile(aside);
    return true;
}

void onWorkingFile(const std::string& working, const std::string& shown,
                   const std::function<void()>& call)
{
    try {
        call();
    } catch (const EngineError& error) {
        std::string text = error.what();
        const std::string from = platform::extractFileName(working);
        const std::string to = platform::extractFileName(shown);
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        throw EngineError(error.code(), text);
    }
}

void fatal(const char* text)
{
    platform::showMessage(platform::MessageKind::Error, platform::Buttons::Abort, text);
    platform::terminateProgram(0);
}

WorkingFile::~WorkingFile()
{
    if (!path_.empty()) platform::deleteFile(path_);
}

}  // namespace quarda::operations
