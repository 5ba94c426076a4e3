#pragma once
// Replacing a file's contents all at once. The new contents go to a file without a name in the
// same folder (O_TMPFILE), which is flushed, given a working name
// (".<name>.quarda-tmp-<pid>-<n>") and renamed over the original in two steps a moment apart,
// and then the folder is flushed. Where the file system has no unnamed files, the new file
// has the working name from the start. Until commit() the original is untouched; an object that
// goes away without commit() leaves nothing behind (a killed process leaves nothing either,
// unless it dies in the moment of the commit or works without unnamed files). A working file
// left by a killed process is removed by the next replacement of the same file, once its
// process is gone.
#include <sys/stat.h>

#include <string>

#include "engines/FileIO.h"
#include "platform/FileMetadata.h"

namespace quarda::cipher {

class AtomicReplacement {
public:
    // target is the real file (no symbolic link); original what it carries besides its bytes,
    // which the new file receives once written.
    AtomicReplacement(std::string target, platform::FileMetadata original);
    ~AtomicReplacement();
    AtomicReplacement(const AtomicReplacement&) = delete;
    AtomicReplacement& operator=(const AtomicReplacement&) = delete;

    int fd() const { return fd_.get(); }
    // Gives the new file the original's owner, mode, access control list, attributes and times
    // (after the last write, which would clear set-id bits and move the time) and puts it on
    // disk; commit() does it when it has not been done.
    void flush();
    void commit();

private:
    void nameUnnamedFile();

    std::string target_;
    std::string folder_;
    std::string name_;
    std::string temporary_;  // the working name, once the new file has one
    platform::FileMetadata original_;
    UniqueFd fd_;
    bool unnamed_ = false;
    bool flushed_ = false;
    bool committed_ = false;
};

// The name prefix of the temporaries of the file called name.
std::string temporaryPrefix(const std::string& name);

// Removes temporaries of name in folder whose process no longer runs.
void removeStaleTemporaries(const std::string& folder, const std::string& name);

// Whether the file st describes goes away once replaced: it has no other name, or its one other
// name is the original of a working file of this process whose operation removes it next.
bool goesAwayWithReplacement(const std::string& path, const struct stat& st);

// The path with symbolic links resolved, so the file itself is replaced and not a link to it.
std::string resolveTarget(const std::string& path);

}  // namespace quarda::cipher
