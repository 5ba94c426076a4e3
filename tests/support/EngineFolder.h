#pragma once
// QUARDA_SYSTEM_DIR pointing, for the lifetime of the object, at a folder that holds only the
// chosen engines of this build (the component and its class registration). Where this build
// made no engine, an empty component file stands in: the windows only look for the file.
#include <string>

#include "support/TestEnvironment.h"

namespace quarda::test {

class EngineFolder {
public:
    // Registered::No leaves the class registrations out: the engines are present, as the
    // windows see it, but cannot be created.
    enum class Registered { Yes, No };
    EngineFolder(bool with128, bool with25, Registered registered = Registered::Yes);
    const std::string& path() const { return text_; }

private:
    TemporaryFolder folder_;
    std::string text_;
    ScopedEnvironment variable_;
};

}  // namespace quarda::test
