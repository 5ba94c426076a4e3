#pragma once
// The result of an operation is given what the user's file carried besides its bytes (access
// control list, attributes, mode, owner where permitted, times). Where the result's file system
// does not take all of it, the result is whole all the same, and the person is told once what
// it lacks.
#include <optional>
#include <string>

#include "platform/FileMetadata.h"

namespace quarda::platform {
class Dialogs;
}

namespace quarda::operations {

class MetadataCheck {
public:
    // Reads what the file at path (a regular file, links followed) carries, before the work.
    explicit MetadataCheck(const std::string& path);

    // Once the result is in place: a notice of what it lacks, when it lacks anything.
    void tellWhatIsMissing(platform::Dialogs& asker, const std::string& result) const;

private:
    std::string path_;
    std::optional<platform::FileMetadata> original_;
};

}  // namespace quarda::operations
