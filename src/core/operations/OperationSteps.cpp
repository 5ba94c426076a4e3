#include "core/operations/OperationSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ProgramEnd.h"
#include "platform/ReplacedFileRelease.h"
#include "platform/WorkingFiles.h"
#include "platform/shell/fileops/Trash.h"

namespace quarda::operations {

std::size_t encryptedExtensionLength(std::string_view name)
{
    const std::string ext = platform::upperCase(platform::extractFileExt(name));
    if (ext == ".QUARDA128") return 10;
    if (ext == ".QUARDA25") return 9;
    return 0;
}

const char* extensionFor(int mode) { return mode == 25 ? kExtension25 : kExtension128; }

void sweepFolderOf(const std::string& path) { platform::removeDeadWorkingFiles(platform::extractFilePath(path)); }

bool isSymbolicLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool hasOtherNames(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool moveEarlierFileToTrash(platform::Dialogs& asker, const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    const std::string name = "\"" + platform::extractFileName(path) + "\"";
    const platform::TrashOutcome trashed = platform::moveToTrash(path);
    if (trashed.ok) asker.notice("The earlier " + name + " was moved to the Trash; the decrypted file took its place");
    else
        asker.notice("The earlier " + name + " could not be moved to the Trash (" + trashed.reason +
                     "); the decrypted file replaced it");
    return trashed.ok;
}

void onWorkingFile(const std::string& working, const std::string& shown, const std::function<void()>& call)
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

void fatal(platform::Dialogs& asker, const char* text)
{
    asker.ask(platform::MessageKind::Error, platform::Buttons::Abort, text);
    platform::terminateProgram(0);
}

void WorkingFile::remove()
{
    if (!path_.empty()) platform::deleteFile(path_);
    path_.clear();
}

OriginalFile::OriginalFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY))
{
    if (fd_ >= 0 && ::fstat(fd_, &seen_) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

OriginalFile::~OriginalFile()
{
    if (fd_ >= 0) ::close(fd_);
}

bool OriginalFile::changed() const
{
    // One that could not be opened is one the engine could not read either.
    if (fd_ < 0) return false;
    struct stat now {};
    return ::fstat(fd_, &now) != 0 || now.st_size != seen_.st_size || now.st_mtim.tv_sec != seen_.st_mtim.tv_sec ||
           now.st_mtim.tv_nsec != seen_.st_mtim.tv_nsec;
}

bool OriginalFile::stillUnder(const std::string& path) const
{
    if (fd_ < 0) return true;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && st.st_dev == seen_.st_dev && st.st_ino == seen_.st_ino;
}

void OriginalFile::removeFrom(const std::string& path)
{
    if (stillUnder(path)) platform::deleteFile(path);
    platform::flushFolderOf(path);
    platform::releaseReplacedFile(std::exchange(fd_, -1));
}

}  // namespace quarda::operations
