#pragma once
// What the window tests share: the application set up as the program sets it up, encrypted
// files made and read back with the real engines, the settings the windows wrote, and a fixture
// for the windows that run one operation.
#include <string>
#include <vector>

#include <QWidget>

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "support/EngineFolder.h"
#include "support/TestEnvironment.h"
#include "support/WindowDriver.h"

namespace quarda::test {

// The string value name of key under HKEY_CURRENT_USER, or "<absent>".
std::string currentUserValue(const std::string& key, const std::string& name);

// Writes content under plainPath and encrypts it with the engine of mode under plainPath plus
// the mode's extension; returns that path. The plain file is gone afterwards.
std::string makeEncryptedFile(const std::string& plainPath, const std::string& content, const std::string& password,
                              int mode);

// What the engine of mode decrypts from the file with the password (the file is left alone).
std::string decryptedContent(const std::string& path, const std::string& password, int mode);

// Message boxes from a script, each noting whether the window under test was still up.
class WatchingDialogs : public platform::ScriptedDialogs {
public:
    QWidget* window = nullptr;
    std::vector<bool> windowVisible;

    platform::Answer show(const platform::Message& message) override
    {
        windowVisible.push_back(window != nullptr && window->isVisible());
        return ScriptedDialogs::show(message);
    }
};

// The test's home and engines, scripted message boxes, the process-wide progress window, and
// the 128-bit mode. Skips when this build has no engines.
class OperationWindowsTest : public TemporaryHomeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::ScriptedDialogs dialogs;

private:
    platform::ScopedDialogs scoped_{dialogs};
};

}  // namespace quarda::test
