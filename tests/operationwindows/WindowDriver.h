#pragma once
// Driving modal windows from a test: an action runs from the window's own event loop as soon
// as the window shows, as a person at the keyboard would act on it.
#include <functional>
#include <string>

#include <QString>
#include <QWidget>

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace quarda::test {

// Runs action once on the first visible top-level window named name. A window that never comes
// fails the test and the modal window then open is closed, so the test cannot hang.
void whenShown(const QString& name, std::function<void(QWidget*)> action);

template <class Window>
void whenShown(const QString& name, std::function<void(Window*)> action)
{
    whenShown(name, [action = std::move(action)](QWidget* w) {
        auto* typed = dynamic_cast<Window*>(w);
        ASSERT_NE(typed, nullptr) << "window of another kind";
        action(typed);
    });
}

// Runs pending events, so deferred work (a window closing) has happened.
void settle();

// The visible top-level window of that name, or nullptr.
QWidget* visibleWindow(const QString& name);

// Writes content under plainPath and encrypts it with the engine of mode under plainPath plus
// the mode's extension; returns that path. The plain file is gone afterwards.
std::string makeEncryptedFile(const std::string& plainPath, const std::string& content,
                              const std::string& password, int mode);

// What the engine of mode decrypts from the file with the password (the file is left alone).
std::string decryptedContent(const std::string& path, const std::string& password, int mode);

// A folder holding only the files of one installed engine (the other one is then missing).
class EngineFolder {
public:
    enum Keep { Only128, Only25, None };
    explicit EngineFolder(Keep keep);
    const std::string& path() const { return text_; }

private:
    TemporaryFolder folder_;
    std::string text_;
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
