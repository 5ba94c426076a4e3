#pragma once
// Running a test as an ordinary user would, also when the suite runs as root: while a
// ScopedOrdinaryUser lives, the calling thread has no DAC override (nor read-search, nor
// owner override) in its effective capabilities, so permission bits bind as they do for anyone.
// Threads started meanwhile inherit that, and programs it starts run with no privileges at all
// (an ordinary user who owns root's files). The capabilities come back when it goes.

#include <string>

namespace quarda::test {

// Whether a process of that user and group alone (no supplementary groups, no privileges) may
// open the file for reading: what the file's mode and access control list let that person do,
// whatever the folders above it allow.
bool readableAs(const std::string& path, unsigned uid, unsigned gid);

class ScopedOrdinaryUser {
public:
    ScopedOrdinaryUser();
    ~ScopedOrdinaryUser();
    ScopedOrdinaryUser(const ScopedOrdinaryUser&) = delete;
    ScopedOrdinaryUser& operator=(const ScopedOrdinaryUser&) = delete;
    // False when root could not give up the override; a test then skips rather than pass.
    bool active() const { return active_; }
    // False when programs started meanwhile would still run with root's privileges.
    bool programsToo() const { return programsToo_; }

private:
    bool active_ = false;
    bool restore_ = false;
    bool programsToo_ = false;
    int savedSecureBits_ = 0;
    unsigned saved_[2] = {0, 0};
};

}  // namespace quarda::test
