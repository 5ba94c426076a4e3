#include "core/operations/MetadataCheck.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Dialogs.h"
#include "platform/FileDescriptor.h"
#include "platform/Files.h"
#include "platform/ShortfallText.h"
#include "platform/UiText.h"

namespace quarda::operations {

namespace {

// Only a regular file is opened: opening a device may do something.
platform::FileDescriptor openRegular(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return platform::FileDescriptor();
    return platform::FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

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
    asker.notice(platform::filled(Ui::tr("\"%1\" lacks %2 of \"%3\""),
                                  {platform::extractFileName(result), platform::describeShortfall(missing),
                                   platform::extractFileName(path_)}) +
                 ": " + platform::shortfallReason(missing));
}

}  // namespace quarda::operations
