#pragma once
// Everything the program asks a person: modal message boxes, the questions of the shell's file
// operations, a new name for an item, the application to open a file with, and an existing file
// to open. One service answers them all: the Qt forms in the program (QtDialogs.h), the terminal
// form in the command-line tool (TerminalDialogs.h), a script in tests (ScriptedDialogs.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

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

// The answer of a box closed without a button: Cancel where there is one, else the only button.
Answer closedAnswer(Buttons buttons);

// The questions of the shell's file operations: replace an existing item, merge into an existing
// folder, confirm a delete, and whether to go on after an error.
enum class FileQuestionKind { Replace, MergeFolder, Delete, Error };
enum class FileAnswer { Yes, YesToAll, No, Cancel, Ok };

struct FileQuestion {
    FileQuestionKind kind = FileQuestionKind::Replace;
    std::string caption;
    std::string text;  // "\r\n" are line breaks
    std::string path;  // the item concerned (the existing one for Replace and MergeFolder)
    bool offerAll = false;  // Replace, MergeFolder: "Yes to All" is offered
    bool offerCancel = false;  // Error: more items follow, so the person may stop
    QWidget* owner = nullptr;
};

// The answer of a file question closed without a button: the safe one of each kind.
FileAnswer closedAnswer(const FileQuestion& question);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer show(const Message& message) = 0;
    // Shorthand for show(Message{...}).
    Answer ask(MessageKind kind, Buttons buttons, std::string_view text, std::string_view caption = {})
    {
        return show(Message{kind, buttons, std::string(text), std::string(caption)});
    }
    // A note that asks nothing (what an operation did besides its task); the windows show it in
    // an information box, the command-line tool prints it.
    virtual void notice(const std::string& text) { (void)text; }

    // Replace, MergeFolder: Yes, YesToAll, No or Cancel. Delete: Yes or No. Error: Ok or Cancel.
    // By default asked as a message box, which has no "Yes to All".
    virtual FileAnswer askFile(const FileQuestion& question);
    // The new name of an item called current; nothing when the person cancels or where no one
    // can be asked.
    virtual std::optional<std::string> askNewName(QWidget* owner, const std::string& current);
    // Which of the applications named opens a file; nothing as for askNewName.
    virtual std::optional<std::size_t> chooseApplication(QWidget* owner, const std::vector<std::string>& names);
    // An existing file picked in a file-open dialog of that title; filter is "Name|patterns|..."
    // (patterns separated by ";"). Nothing as for askNewName.
    virtual std::optional<std::string> chooseExistingFile(QWidget* owner, const std::string& title,
                                                          const std::string& filter);
};

// Passes every question on to another service; a wrapper that changes how some are asked (one
// that steps a window aside, one that collects notes) derives from it and overrides those only,
// so no kind of question is ever lost on the way.
class ForwardingDialogs : public Dialogs {
public:
    explicit ForwardingDialogs(Dialogs& inner) : inner_(inner) {}

    Answer show(const Message& message) override { return inner_.show(message); }
    void notice(const std::string& text) override { inner_.notice(text); }
    FileAnswer askFile(const FileQuestion& question) override { return inner_.askFile(question); }
    std::optional<std::string> askNewName(QWidget* owner, const std::string& current) override
    {
        return inner_.askNewName(owner, current);
    }
    std::optional<std::size_t> chooseApplication(QWidget* owner, const std::vector<std::string>& names) override
    {
        return inner_.chooseApplication(owner, names);
    }
    std::optional<std::string> chooseExistingFile(QWidget* owner, const std::string& title,
                                                  const std::string& filter) override
    {
        return inner_.chooseExistingFile(owner, title, filter);
    }

protected:
    Dialogs& inner() const { return inner_; }

private:
    Dialogs& inner_;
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

// Shorthand for dialogs().show(...).
Answer showMessage(MessageKind kind, Buttons buttons, std::string_view text, std::string_view caption = {});

}  // namespace quarda::platform
