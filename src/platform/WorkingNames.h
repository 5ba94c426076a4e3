#pragma once
// The names of our working files beside the user's files: ".<name>.quarda-<kind>-<pid>-<random>".
// The one place that spells them. A name only tells a person what made the file; what the sweep
// removes is decided by the working-file journal (WorkingJournal.h), never by a name, so a file
// of the user's that merely looks like one of ours is never touched.
#include <string>
#include <string_view>

namespace quarda::platform {

// What a working file is for, as its name shows it.
inline constexpr char kWorkingEncrypt[] = "encrypt";  // a second name of a file being encrypted
inline constexpr char kWorkingDecrypt[] = "decrypt";  // a second name of a file being decrypted
inline constexpr char kWorkingConvert[] = "convert";  // the conversion's copy
inline constexpr char kWorkingCopy[] = "copy";  // a copy on its way to its name
inline constexpr char kWorkingNew[] = "new";  // a new version on its way to its name

// A name in the folder of near that no entry holds right now, for a working file of kind. It
// keeps within the system's name limit, however long near's name, and never ends in an
// encrypted-file extension.
std::string workingNameBeside(const std::string& near, std::string_view kind);

// count lowercase letters and digits drawn at random: the part of a name of ours that no other
// process picks too.
std::string randomLetters(std::size_t count);

// Whether name (a name, not a path) is made like ours. For tests and people, not for deciding
// what to remove.
bool looksLikeWorkingName(std::string_view name);

}  // namespace quarda::platform
