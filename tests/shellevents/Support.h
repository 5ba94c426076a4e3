#pragma once
// Helpers of the shell-event tests: file trees, waiting on the event loop, and running as an
// ordinary user would when the tests run as root.
#include <functional>
#include <string>
#include <vector>

namespace quarda::test {

void makeFolder(const std::string& path);
bool exists(const std::string& path);
std::vector<std::string> listFolder(const std::string& path);  // sorted names
// True when the folder is on another volume than the temporary folder.
bool onOtherVolume(const std::string& a, const std::string& b);

// Runs the event loop until the condition holds or a generous deadline passes.
bool pumpUntil(const std::function<bool()>& condition, int deadlineMs = 10000);
// Runs the event loop for a while, for checks that nothing arrives.
void pumpFor(int ms);

// Permission bits bind even for root while this lives (DAC override dropped from the
// effective capabilities); restored afterwards.
class ScopedOrdinaryUser {
public:
    ScopedOrdinaryUser();
    ~ScopedOrdinaryUser();
    ScopedOrdinaryUser(const ScopedOrdinaryUser&) = delete;
    ScopedOrdinaryUser& operator=(const ScopedOrdinaryUser&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool restore_ = false;
    unsigned saved_[2] = {0, 0};
};

}  // namespace quarda::test
