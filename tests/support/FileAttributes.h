#pragma once
// What the tests of kept metadata set on a file and read back: access control lists naming people
// of their own, extended attributes, times, and the file's status.
#include <sys/stat.h>

#include <ctime>
#include <string>

namespace quarda::test {

inline constexpr unsigned kNamedUser = 4242;  // named in the access control lists
inline constexpr unsigned kGroup = 4343;  // the files' group
inline constexpr unsigned kGroupMember = 4344;  // in that group, and no one else

// The entries that let the named user read a file and its group not (its group bits then show
// the list's mask).
std::string onlyTheNamedUserReads();

// The access control list as getfacl shows it, without the file's name; with defaults, the
// default list of a folder.
std::string accessList(const std::string& path, bool defaults = false);
// Adds entries to the list (setfacl -m), or with defaults to a folder's default list.
void setAccessList(const std::string& path, const std::string& entries, bool defaults = false);

// The value of an extended attribute, or "(none)".
std::string attribute(const std::string& path, const std::string& name);
void setAttribute(const std::string& path, const std::string& name, const std::string& value);

void setTimes(const std::string& path, timespec accessed, timespec modified);
// The status of the entry itself: a link is not followed.
struct stat statusOf(const std::string& path);

}  // namespace quarda::test
