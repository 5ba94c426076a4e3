#pragma once
// Working files of our own beside the user's files. Each is a hidden name that carries the id of
// the process that made it (".<name>.quarda-<kind>-<pid>-<random>"), so that the working files of
// a process that was killed can be told from those of one still at work, and removed when an
// operation next comes to their folder. No working file is ever the only copy of the user's
// data: the operations keep the original under its own name until the result is in place, so
// what a dead process left behind is only ever removed, never restored.
#include <string>
#include <string_view>

namespace quarda::platform {

// A name in the folder of near that no entry holds right now, for a working file of kind (a
// word, no '-'). It never ends in an encrypted-file extension.
std::string workingNameBeside(const std::string& near, std::string_view kind);

// The id of the process whose working file name is, or 0 when name is not one of ours.
long workingFileOwner(std::string_view name);

// Removes the working files in folder (ours and the engines' temporaries) whose process no longer
// runs. Entries of running processes and everything else are left alone.
void removeDeadWorkingFiles(const std::string& folder);

}  // namespace quarda::platform
