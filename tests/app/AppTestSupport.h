#pragma once
// What the window tests share: an engines folder holding the engines a case asks for, and a
// watcher that answers each modal window as it comes up, in place of a person.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace quarda::test {

// QUARDA_SYSTEM_DIR pointing at a folder with the chosen engine components, for the lifetime
// of the object. The build's own engine file is copied when there is one; the windows under
// test only look for the file, they never load it.
class EngineFolder {
public:
    EngineFolder(bool with128, bool with25);

private:
    TemporaryFolder folder_;
    ScopedEnvironment variable_;
};

// Calls the handler with each new modal window, once, as soon as it is up.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> handler);
    ~ModalWatcher();
    const std::vector<std::string>& seen() const { return seen_; }

private:
    void poll();
    std::function<void(QWidget*)> handler_;
    QTimer timer_;
    QPointer<QWidget> last_;
    std::vector<std::string> seen_;
};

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

// Clicks a push button or check box of the window by name.
void clickChild(QWidget* window, const char* name);

// The string value name of key under HKEY_CURRENT_USER, or "<absent>".
std::string currentUserValue(const std::string& key, const std::string& name);

}  // namespace quarda::test
