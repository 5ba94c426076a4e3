#pragma once
// Names that change in one step, and making them last: the renames of the "write beside, then
// name it" protocol and the flushes that put them on disk. Each answers 0 or the errno of the
// step that failed. System calls only: the engines use them too.
#include <string>

namespace quarda::platform {

// Renames from to to, and fails with EEXIST when anything (a link too) is under to. Where the
// file system does not offer that in one call (sshfs and other FUSE systems answer EINVAL), a
// hard link and an unlink do it, and where there are no hard links either, an exclusive create
// of to holds the name for the rename that then replaces it.
int renameNoReplace(const std::string& from, const std::string& to);

// Renames from to to, replacing what is there in one step.
int renameReplacing(const std::string& from, const std::string& to);

// Puts a file's contents on disk.
int flushFile(int fd);

// The folder that holds path: "." for a bare name, "/" for a name at the root.
std::string folderOf(const std::string& path);

// Puts the names made, changed and removed in the folder of path on disk.
int flushFolderOf(const std::string& path);

// Puts the contents of the file at path on disk.
int flushFileAt(const std::string& path);

// Puts everything of the file system that holds path on disk: one flush for the contents of
// many new files.
int flushFileSystemOf(const std::string& path);

}  // namespace quarda::platform
