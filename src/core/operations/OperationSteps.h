#pragma once
// What the file operations share: encrypted-file names, working files of our own, the fatal end,
// and the encryption step with a chosen target (the conversion names its result itself).
//
// Every operation keeps the user's data whole under a name they look at, whatever ends the
// program: the engine works on a working file of ours (a second name of the original, or a
// copy), the result takes its name only once it is complete and on disk, and the original goes
// last. Plain contents are never under an encrypted name, nor the other way round.
//
// Symbolic links: an operation reads through a link but never changes or removes one it is
// given, so an operation that would change or remove the chosen file (encryption, decryption
// in place or of the encrypted version) refuses a link; decryption that keeps the encrypted
// version, and the conversion, read through it. Entries in the way of a result (an earlier
// encrypted version, an earlier plain file) are replaced as entries, links included.
#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/OperationContext.h"

namespace quarda::operations {

// Length of the encrypted-file extension the name ends in (any letter case), or 0.
std::size_t encryptedExtensionLength(std::string_view name);

// The extension a file encrypted in this mode gets.
const char* extensionFor(int mode);

// Removes what killed runs left in the folder of path.
void sweepFolderOf(const std::string& path);

bool isSymbolicLink(const std::string& path);
// True when the file has names besides path (hard links).
bool hasOtherNames(const std::string& path);

// Sends an earlier file in the way of a result to the Trash, where the user can restore it, and
// says so. False where it cannot go there (it is then replaced, as it always was) or there is
// none.
bool moveEarlierFileToTrash(platform::Dialogs& asker, const std::string& path);

// Runs an engine call on a working file of ours; an engine error that names the working file is
// raised again naming the user's file instead, since the working name means nothing to them.
void onWorkingFile(const std::string& working, const std::string& shown, const std::function<void()>& call);

// Shows the fatal message (error, Abort) and ends the program with code 0.
[[noreturn]] void fatal(platform::Dialogs& asker, const char* text);

// The encryption of imEncryptFile, with the encrypted file made under target; the plain file
// stays where keepPlain says so.
bool encryptFileAs(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify, const std::string& target, bool keepPlain = false);

// Removes a working file of ours when it goes out of scope, unless released.
class WorkingFile {
public:
    explicit WorkingFile(std::string path) : path_(std::move(path)) {}
    ~WorkingFile() { remove(); }
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }
    // Removes it now (before a fatal end, which runs no destructors).
    void remove();

private:
    std::string path_;
};

// The file under a name as it was when first seen, held open: tells whether it was written to
// since, or is no longer the file under that name, and removes it last.
class OriginalFile {
public:
    explicit OriginalFile(const std::string& path);
    ~OriginalFile();
    OriginalFile(const OriginalFile&) = delete;
    OriginalFile& operator=(const OriginalFile&) = delete;
    bool changed() const;
    bool stillUnder(const std::string& path) const;
    // Removes path when it is still this file; a large file's blocks are then freed in the
    // background, as the engines do for the file they replace.
    void removeFrom(const std::string& path);

private:
    int fd_ = -1;
    struct stat seen_ {};
};

}  // namespace quarda::operations
