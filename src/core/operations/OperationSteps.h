#pragma once
// What the file operations share: encrypted-file names, the checks of the file chosen, the
// earlier file in the way, engine errors told by the user's names, refusals and the fatal end.
//
// Every operation keeps the user's data whole under a name they look at, whatever ends the
// program: the engine works on a working file of ours (platform/WorkingFile.h: a second name of
// the original, or a copy), the result takes its name only once it is complete and on disk, and
// the original goes last, only if it is still the file that was read (CommitBatch.h). Plain
// contents are never under an encrypted name, nor the other way round.
//
// Symbolic links: an operation reads through a link but never changes or removes one it is
// given, so an operation that would change or remove the chosen file (encryption, decryption
// in place or of the encrypted version) refuses a link; decryption that keeps the encrypted
// version, and the conversion, read through it. An earlier encrypted version in the way of a
// result is replaced as an entry, a link included, once the user said so; an earlier plain file
// is never replaced: it goes to the Trash, or stays beside under a free name.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quarda {
class ModeEngine;
namespace platform {
class Dialogs;
}
}  // namespace quarda

namespace quarda::operations {

// Length of the encrypted-file extension the name ends in (any letter case), or 0.
std::size_t encryptedExtensionLength(std::string_view name);

// The extension a file encrypted in this mode gets.
const char* extensionFor(int mode);

bool isSymbolicLink(const std::string& path);
// True when the file has names besides path (hard links).
bool hasOtherNames(const std::string& path);
// True when those other names are working files of another operation of ours still at work.
bool beingWorkedOn(const std::string& path);

// What the questions of an encryption decided: the encrypted file takes a free name, replaces
// what is under it, or the operation stops.
enum class EncryptionTarget { Free, Replacing, Stopped };
// The questions every encryption asks before its work, in their order: whether to encrypt a file
// the engine takes for encrypted already (read, the file it will read), and whether to replace
// an earlier encrypted version under target. Any entry there counts, a link that leads nowhere
// too; a folder there is refused.
EncryptionTarget askEncryptionQuestions(platform::Dialogs& asker, ModeEngine& engine, const std::string& read,
                                        const std::string& target);

// Keeps an earlier file in the way of a result: in the Trash, where the user can restore it, or
// where it cannot go there, under a free name beside it ("report (earlier).txt"); says which.
// False only when neither could be done: the earlier file is then still under its name.
bool keepEarlierFile(platform::Dialogs& asker, const std::string& path);

// Runs an engine call on a working file of ours; an engine error that names the working file is
// raised again naming the user's file instead, since the working name means nothing to them: the
// file being written when the disk is full, else the file being read.
void onWorkingFile(const std::string& working, const std::string& read, const std::string& written,
                   const std::function<void()>& call);

// Whether error (errno) says the disk or the user's quota is full, or the disk failed: a cause
// to name, where a failed step would otherwise pass for a refused rename.
bool isDiskFailure(int error);
// The text for a file that could not be written because of error (errno).
std::string cannotWrite(const std::string& path, int error);

// Shows text as an error with an OK button: how an operation refuses. Answers false, for the
// operation to return.
bool refuse(platform::Dialogs& asker, const std::string& text);
// The refusals every decryption gives first, in their order: no password, then no file. True
// when it refused.
bool decryptionRefused(platform::Dialogs& asker, const std::string& path, std::string_view password);

// Shows the fatal message (error, Abort) and ends the program with code 0.
[[noreturn]] void fatal(platform::Dialogs& asker, const char* text);

}  // namespace quarda::operations
