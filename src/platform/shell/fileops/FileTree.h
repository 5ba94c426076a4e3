#pragma once
// The file-system steps of copy, move and delete, without any questions: copying one file or
// link under a temporary name and renaming it into place, removing a tree without following
// links, and a few facts about paths.
#include <cstdint>
#include <functional>
#include <string>

#include <sys/types.h>

#include "platform/FileMetadata.h"

namespace quarda::platform::filetree {

// Called with the bytes copied since the last call; returns false to stop.
using ProgressStep = std::function<bool(std::uint64_t bytes)>;

struct StepResult {
    int error = 0;  // errno; 0 when done
    bool stopped = false;  // the progress step asked to stop
    MetadataShortfall missing;  // what a copy lacks of its original's metadata
    explicit operator bool() const { return error == 0 && !stopped; }
};

// Copies a regular file or a symbolic link to `to`, replacing what is there only in the final
// rename, so a failure leaves both the source and any existing target as they were. A file's
// copy gets what the original carries besides its bytes (FileMetadata.h), its owner only when
// told (a move keeps it; a copy belongs to whoever made it).
StepResult copyEntry(const std::string& from, const std::string& to, const ProgressStep& progress,
                     FileMetadata::Owner owner);

// Removes a file, link or whole folder tree; links are removed, never followed.
StepResult removeTree(const std::string& path);

// Bytes and entries below a path (the path itself counted), links not followed.
struct TreeSize {
    std::uint64_t bytes = 0;
    std::uint64_t entries = 0;
};
TreeSize measure(const std::string& path);

std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);
std::string join(const std::string& folder, const std::string& name);
std::string stripTrailingSlashes(std::string path);

// True when `inner` is `outer` or lies below it (both made absolute and resolved).
bool isSameOrInside(const std::string& inner, const std::string& outer);

// A free name for a copy made in the item's own folder: "name - Copy.ext", "name - Copy (2).ext".
std::string copyName(const std::string& folder, const std::string& name);

}  // namespace quarda::platform::filetree
