#include "platform/Dialogs.h"

#include <QtGlobal>

#include "platform/TerminalDialogs.h"

namespace quarda::platform {

namespace {
Dialogs* installed = nullptr;  // the message box service is process-wide, like the platform's

Dialogs& fallback()
{
    static TerminalDialogs terminal;
    return terminal;
}
}  // namespace

std::string defaultCaption(MessageKind kind)
{
    switch (kind) {
    // Marked for translation: a box shows its caption in the user's language.
    case MessageKind::Information: return QT_TRANSLATE_NOOP("Ui", "Information");
    case MessageKind::Warning: return QT_TRANSLATE_NOOP("Ui", "Warning");
    case MessageKind::Error: return QT_TRANSLATE_NOOP("Ui", "Error");
    case MessageKind::Confirmation: return QT_TRANSLATE_NOOP("Ui", "Confirm");
    case MessageKind::Plain: return kApplicationTitle;
    }
    return kApplicationTitle;
}

Answer closedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::Cancel: return Answer::Cancel;
    case Buttons::Abort: return Answer::Abort;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    }
    return Answer::Cancel;
}

FileAnswer closedAnswer(const FileQuestion& question)
{
    switch (question.kind) {
    case FileQuestionKind::Delete: return FileAnswer::No;
    case FileQuestionKind::Error: return question.offerCancel ? FileAnswer::Cancel : FileAnswer::Ok;
    default: return FileAnswer::Cancel;
    }
}

FileAnswer Dialogs::askFile(const FileQuestion& q)
{
    switch (q.kind) {
    case FileQuestionKind::Replace:
    case FileQuestionKind::MergeFolder:
        switch (ask(MessageKind::Confirmation, Buttons::YesNoCancel, q.text, q.caption)) {
        case Answer::Yes: return FileAnswer::Yes;
        case Answer::No: return FileAnswer::No;
        default: return FileAnswer::Cancel;
        }
    case FileQuestionKind::Delete:
        return ask(MessageKind::Confirmation, Buttons::YesNo, q.text, q.caption) == Answer::Yes ? FileAnswer::Yes
                                                                                                : FileAnswer::No;
    case FileQuestionKind::Error:
        if (!q.offerCancel) {
            ask(MessageKind::Error, Buttons::Ok, q.text, q.caption);
            return FileAnswer::Ok;
        }
        return ask(MessageKind::Error, Buttons::OkCancel, q.text, q.caption) == Answer::Ok ? FileAnswer::Ok
                                                                                           : FileAnswer::Cancel;
    }
    return FileAnswer::Cancel;
}

std::optional<std::string> Dialogs::askNewName(QWidget*, const std::string&) { return std::nullopt; }

std::optional<std::size_t> Dialogs::chooseApplication(QWidget*, const std::vector<std::string>&)
{
    return std::nullopt;
}

std::optional<std::string> Dialogs::chooseExistingFile(QWidget*, const std::string&, const std::string&)
{
    return std::nullopt;
}

Dialogs& dialogs() { return installed ? *installed : fallback(); }

ScopedDialogs::ScopedDialogs(Dialogs& service) : previous_(installed) { installed = &service; }
ScopedDialogs::~ScopedDialogs() { installed = previous_; }

Answer showMessage(MessageKind kind, Buttons buttons, std::string_view text, std::string_view caption)
{
    return dialogs().ask(kind, buttons, text, caption);
}

}  // namespace quarda::platform
