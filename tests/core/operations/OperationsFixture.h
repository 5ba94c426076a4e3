#pragma once
// Real files in a temporary home, the real engines (with the cheap password derivation of test
// builds) and scripted answers in place of the person at the message boxes.
#include <string>
#include <vector>

#include "core/EngineBinding.h"
#include "core/OperationContext.h"
#include "platform/ScriptedDialogs.h"
#include "support/EngineFolder.h"
#include "support/OrdinaryUser.h"
#include "support/TestEnvironment.h"

namespace quarda::test {

class OperationsTest : public TemporaryHomeTest {
protected:
    OperationsTest();
    ~OperationsTest() override;

    // The folder the test's files live in, and a path in it.
    std::string folder() const;
    std::string path(const std::string& name) const { return folder() + "/" + name; }
    std::string make(const std::string& name, const std::string& contents);
    // A file encrypted by the engine of mode under name + extension; returns that path.
    std::string makeEncrypted(const std::string& name, const std::string& contents, int mode,
                              const std::string& password);
    // Every entry of the folder, hidden ones too, sorted.
    std::vector<std::string> entries() const;
    // An operation's context in mode: the program's engines, the scripted answers below.
    OperationContext context(int mode = 128);

    platform::ScriptedDialogs dialogs;

private:
    ScopedEnvironment fastKdf_;
};

// A folder in which nothing can be created, renamed or deleted while the object lives; the test
// runs as an ordinary user meanwhile, so that holds for root too.
class LockedFolder {
public:
    explicit LockedFolder(std::string path);
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    bool locked() const { return locked_; }

private:
    ScopedOrdinaryUser user_;
    std::string path_;
    bool locked_ = false;
};

}  // namespace quarda::test
