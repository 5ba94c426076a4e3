#pragma once
// The tests' FUSE file system (QuirkyFileSystem.cpp) mounted over a folder for as long as the
// object lives, passing through to a backing folder beside it. Needs /dev/fuse and root, as the
// suites run; elsewhere mounted() is false and the test skips.
#include <string>
#include <vector>

#include <sys/types.h>

namespace quarda::test {

class QuirkyMount {
public:
    // quirks: the program's options ("--no-links", "--space", "4096", ...).
    QuirkyMount(std::string folder, const std::vector<std::string>& quirks);
    ~QuirkyMount();
    QuirkyMount(const QuirkyMount&) = delete;
    QuirkyMount& operator=(const QuirkyMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }

private:
    std::string folder_;
    pid_t server_ = -1;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace quarda::test
