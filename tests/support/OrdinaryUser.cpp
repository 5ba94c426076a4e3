#include "support/OrdinaryUser.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace quarda::test {

namespace {
__user_cap_header_struct header() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }
constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
}  // namespace

bool readableAs(const std::string& path, unsigned uid, unsigned gid)
{
    // Held by a path only, the file is opened again through /proc as the other user: that checks
    // the file itself and not the folders on the way to it.
    const int held = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (held < 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            std::_Exit(2);
        ::prctl(PR_SET_DUMPABLE, 1);  // so that /proc/self stays ours after the change of user
        const std::string again = "/proc/self/fd/" + std::to_string(held);
        std::_Exit(::open(again.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 0 : 1);
    }
    ::close(held);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ScopedOrdinaryUser::ScopedOrdinaryUser()
{
    if (geteuid() != 0) {
        active_ = programsToo_ = true;  // permission bits bind already
        return;
    }
    auto h = header();
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &h, data) != 0) return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    data[0].effective &= ~kOverride;
    active_ = restore_ = syscall(SYS_capset, &h, data) == 0;
    // A program root starts gets every capability again, unless root is no one special to exec.
    savedSecureBits_ = ::prctl(PR_GET_SECUREBITS);
    programsToo_ = active_ && savedSecureBits_ >= 0 &&
                   ::prctl(PR_SET_SECUREBITS, static_cast<unsigned long>(savedSecureBits_) | SECBIT_NOROOT) == 0;
}

ScopedOrdinaryUser::~ScopedOrdinaryUser()
{
    if (!restore_) return;
    if (programsToo_) ::prctl(PR_SET_SECUREBITS, static_cast<unsigned long>(savedSecureBits_));
    auto h = header();
    __user_cap_data_struct data[2]{};
    syscall(SYS_capget, &h, data);
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    syscall(SYS_capset, &h, data);
}

}  // namespace quarda::test
