#pragma once
// Helpers of the shell tests: file trees and waiting on the event loop.
#include <functional>
#include <string>
#include <vector>

#include "support/OrdinaryUser.h"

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

}  // namespace quarda::test
