#pragma once
// Modal message boxes. The operations ask through the installed service: the Qt form in the
// program, the terminal form in the command-line tool, a scripted fake in tests.
#include <string>
#include <string_view>

namespace quarda::platform {

enum class MessageKind { Information, Warning, Error, Confirmation, Plain };
enum class Buttons { Ok, Cancel, OkCancel, YesNo, YesNoCancel, Abort };
// Closing a box without a button counts as Cancel where the box has one, else as its only button.
enum class Answer { Ok, Cancel, Yes, No, Abort };

struct Message {
    MessageKind kind = MessageKind::Plain;
    Buttons buttons = Buttons::Ok;
    std::string text;  // "\r\n" are line breaks
    std::string caption;  // empty: the kind's usual caption
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer show(const Message& message) = 0;
    // Shorthand for show(Message{...}).
    Answer ask(MessageKind kind, Buttons buttons, std::string_view text, std::string_view caption = {})
    {
        return show(Message{kind, buttons, std::string(text), std::string(caption)});
    }
    // A note that asks nothing (what an operation did besides its task); the windows show none,
    // the command-line tool prints it.
    virtual void notice(const std::string& text) { (void)text; }
};

// The application title, used as the caption of plain boxes and of the error report.
inline constexpr char kApplicationTitle[] = "Pelora.Quarda";

// The caption a box of this kind gets when the message gives none.
std::string defaultCaption(MessageKind kind);

// The installed service. Without one, a terminal form on standard error is used.
Dialogs& dialogs();

// Installs a service for the lifetime of this object, restoring the previous one after.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& service);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

// Shorthand for dialogs().notice(text).
void showNotice(const std::string& text);

// Shorthand for dialogs().show(...).
Answer showMessage(MessageKind kind, Buttons buttons, std::string_view text, std::string_view caption = {});

}  // namespace quarda::platform
