#pragma once
// What most of the tool's suites start from: a temporary home, the cheap password derivation of
// a test build, and a folder of files where quarda runs.
#include <string>
#include <vector>

#include "support/TestEnvironment.h"

namespace quarda::test {

class CliFolderTest : public TemporaryHomeTest {
protected:
    CliFolderTest();
    std::string folder() const { return (home() / "files").string(); }
    std::string path(const std::string& name) const { return folder() + "/" + name; }
    // The names in the folder, sorted: all of them, or only the hidden ones or the others.
    std::vector<std::string> entries() const;
    std::vector<std::string> entries(bool hidden) const;

private:
    ScopedEnvironment fastKdf_;
};

}  // namespace quarda::test
