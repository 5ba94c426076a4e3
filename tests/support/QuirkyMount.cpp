#include "support/QuirkyMount.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace quarda::test {

namespace {

bool isMountPoint(const std::string& folder)
{
    struct stat here {
    }, parent{};
    return ::stat(folder.c_str(), &here) == 0 && ::stat((folder + "/..").c_str(), &parent) == 0 &&
           here.st_dev != parent.st_dev;
}

}  // namespace

QuirkyMount::QuirkyMount(std::string folder, const std::vector<std::string>& quirks) : folder_(std::move(folder))
{
    const std::string backing = folder_ + ".backing";
    std::filesystem::create_directories(folder_);
    std::filesystem::create_directories(backing);
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        whyNot_ = "no /dev/fuse here";
        return;
    }
    std::vector<std::string> args = {QUARDA_QUIRKY_FS, backing, folder_};
    args.insert(args.end(), quirks.begin(), quirks.end());
    server_ = ::fork();
    if (server_ == 0) {
        // A test that dies takes its file system with it: the server unmounts as it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The mount shows as a new device under the folder; a server that ended has failed.
    for (int i = 0; i < 500 && !isMountPoint(folder_); ++i) {
        if (::waitpid(server_, nullptr, WNOHANG) == server_) {
            server_ = -1;
            whyNot_ = "the FUSE file system could not be mounted";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    mounted_ = isMountPoint(folder_);
    if (!mounted_) whyNot_ = "the FUSE file system did not come up";
}

QuirkyMount::~QuirkyMount()
{
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (server_ > 0) {
        for (int i = 0; i < 200 && ::waitpid(server_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::kill(server_, SIGKILL);
        ::waitpid(server_, nullptr, 0);
    }
}

}  // namespace quarda::test
