#include "support/OrdinaryUser.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quarda::test {

namespace {
__user_cap_header_struct header() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }
constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
}  // namespace

ScopedOrdinaryUser::ScopedOrdinaryUser()
{
    if (geteuid() != 0) {
        active_ = true;  // permission bits bind already
        return;
    }
    auto h = header();
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &h, data) != 0) return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    data[0].effective &= ~kOverride;
    active_ = restore_ = syscall(SYS_capset, &h, data) == 0;
}

ScopedOrdinaryUser::~ScopedOrdinaryUser()
{
    if (!restore_) return;
    auto h = header();
    __user_cap_data_struct data[2]{};
    syscall(SYS_capget, &h, data);
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    syscall(SYS_capset, &h, data);
}

}  // namespace quarda::test
