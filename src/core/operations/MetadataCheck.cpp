#include "core/operations/MetadataCheck.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Dialogs.h"
#include "platform/FileDescriptor.h"
#include "platform/Files.h"

namespace quarda::operations {

namespace {

// Only a regular file is opened: opening a device may do something.
platform::FileDescriptor openRegular(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return platform::FileDescriptor();
    return platform::FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

std::string quotedName(const std::string& path) { return "\"" + platform::extractFileName(path) + "\""; }

}  // namespace

MetadataCheck::MetadataCheck(const std::string& path) : path_(path)
{
    const platform::FileDescriptor fd = openRegular(path);
    if (fd.valid()) original_.emplace(fd.get());
}

void MetadataCheck::tellWhatIsMissing(platform::Dialogs& asker, const std::string& result) const
{
    if (!original_) return;
    const platform::FileDescriptor fd = openRegular(result);
    if (!fd.valid()) return;
    const platform::MetadataShortfall missing = original_->missingOn(fd.get());
    if (missing.empty()) return;
    const bool several = missing.permissions + missing.accessControlList + missing.attributes.size() > 1;
    asker.notice(quotedName(result) + " lacks " + missing.describe() + " of " + quotedName(path_) +
                 ": its file system did not take " + (several ? "them" : "it"));
}

}  // namespace quarda::operations
