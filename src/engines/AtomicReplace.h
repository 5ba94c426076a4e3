#pragma once
// Replacing a file's contents all at once: the new contents go to a temporary file in the same
// folder (".<name>.quarda-tmp-<pid>-XXXXXX"), which is flushed and renamed over the original,
// and then the folder is flushed. Until commit() the original is untouched; an object that goes
// away without commit() removes its temporary. A temporary left by a killed process is removed
// by the next replacement of the same file, once its process is gone.
#include <sys/stat.h>

#include <string>

#include "engines/FileIO.h"

namespace quarda::cipher {

class AtomicReplacement {
public:
    // target is the real file (no symbolic link); original its status, whose permission bits
    // and, where allowed, owner the new file receives.
    AtomicReplacement(std::string target, const struct stat& original);
    ~AtomicReplacement();
    AtomicReplacement(const AtomicReplacement&) = delete;
    AtomicReplacement& operator=(const AtomicReplacement&) = delete;

    int fd() const { return fd_.get(); }
    const std::string& temporaryPath() const { return temporary_; }
    void commit();

private:
    std::string target_;
    std::string folder_;
    std::string temporary_;
    UniqueFd fd_;
    bool committed_ = false;
};

// The name prefix of the temporaries of the file called name.
std::string temporaryPrefix(const std::string& name);

// Removes temporaries of name in folder whose process no longer runs.
void removeStaleTemporaries(const std::string& folder, const std::string& name);

// The path with symbolic links resolved, so the file itself is replaced and not a link to it.
std::string resolveTarget(const std::string& path);

}  // namespace quarda::cipher
