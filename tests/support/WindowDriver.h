#pragma once
// Driving windows from a test as a person at the keyboard would: an action runs from the
// window's own event loop as soon as the window shows.
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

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

// Calls the handler with each new modal window, once, as soon as it is up, for as long as the
// watcher lives; seen() names them in order.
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

// Runs pending events, so deferred work (a window closing) has happened.
void settle();

// The visible top-level window of that name, or nullptr.
QWidget* visibleWindow(const QString& name);

// Clicks a push button or check box of the window by name.
void clickChild(QWidget* window, const char* name);

}  // namespace quarda::test
