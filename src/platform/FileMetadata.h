#pragma once
// What a file carries besides its bytes, handed on to the new file that takes its place: the
// owner (where the kernel lets us give it), the permission bits, the access control lists and
// the extended attributes of the user and security namespaces, and the access and modification
// times. A POSIX access control list is the attribute system.posix_acl_access (a folder's
// default list system.posix_acl_default), so it travels as an attribute and needs no library.
// System calls only, so the engines link it too.
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace quarda::platform {

// What a new file lacks of the metadata of the file it stands for.
struct MetadataShortfall {
    bool permissions = false;
    bool accessControlList = false;
    std::vector<std::string> attributes;  // names of other extended attributes

    bool empty() const { return !permissions && !accessControlList && attributes.empty(); }
    // For a person: ShortfallText.h.
};

class FileMetadata {
public:
    // Whether the owner is given to the new file: a move keeps it, a copy belongs to whoever
    // made it.
    enum class Owner { Keep, Leave };

    // Reads the metadata of an open file or folder (not an O_PATH descriptor). Attributes the
    // file system does not offer read as none.
    explicit FileMetadata(int fd);

    // Gives fd, a new file or folder not yet under its name, this metadata, as far as the
    // kernel and the file system take it; missingOn tells what they did not. Call it after the
    // last write: a write clears set-id bits and file capabilities, and moves the modification
    // time. An access control list inherited from the new file's folder gives way to this
    // one, or to none. Where the list cannot be kept, the group is given no more than the list
    // gave the file's group, so nobody gains access the original did not grant.
    void applyTo(int fd, Owner owner = Owner::Keep) const;

    // What of this metadata the file fd does not carry. The owner and the times are not
    // counted: the owner is given only where permitted, and times are kept as finely as the
    // file system stores them.
    MetadataShortfall missingOn(int fd) const;

private:
    struct stat status_ {};
    std::vector<std::pair<std::string, std::string>> attributes_;  // name, value
};

}  // namespace quarda::platform
