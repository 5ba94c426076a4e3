#pragma once
// What the file operations share: encrypted-file names, working names of our own, the fatal end,
// and the encryption step with a chosen target (the conversion names its result itself).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quarda::operations {

// Length of the encrypted-file extension the name ends in (any letter case), or 0.
std::size_t encryptedExtensionLength(std::string_view name);

// The extension a file encrypted in this mode gets.
const char* extensionFor(int mode);

// A hidden name in the folder of `near` that no entry holds right now, for a working file of our
// own; it carries no encrypted-file extension, so the engines see it as any other file.
std::string freeNameBeside(const std::string& near, std::string_view purpose);

// Moves from to to, replacing a file there. The earlier file goes aside first and is deleted
// only once the move has succeeded; when the move fails it is put back and false is answered.
bool replaceFile(const std::string& from, const std::string& to);

// Runs an engine call on a working file of ours; an engine error that names the working file is
// raised again naming the user's file instead, since the working name means nothing to them.
void onWorkingFile(const std::string& working, const std::string& shown,
                   const std::function<void()>& call);

// Shows the fatal message (error, Abort) and ends the program with code 0.
[[noreturn]] void fatal(const char* text);

// The encryption of imEncryptFile, with the encrypted file made under target.
bool encryptFileAs(const std::string& path, const std::string& password, const std::string& verify,
                   const std::string& target);

// Removes a working file of ours when it goes out of scope, unless released.
class WorkingFile {
public:
    explicit WorkingFile(std::string path) : path_(std::move(path)) {}
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;
    void release() { path_.clear(); }

private:
    std::string path_;
};

}  // namespace quarda::operations
