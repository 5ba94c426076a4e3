#include "platform/Dialogs.h"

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
    case MessageKind::Information: return "Information";
    case MessageKind::Warning: return "Warning";
    case MessageKind::Error: return "Error";
    case MessageKind::Confirmation: return "Confirm";
    case MessageKind::Plain: return kApplicationTitle;
    }
    return kApplicationTitle;
}

Dialogs& dialogs() { return installed ? *installed : fallback(); }

ScopedDialogs::ScopedDialogs(Dialogs& service) : previous_(installed) { installed = &service; }
ScopedDialogs::~ScopedDialogs() { installed = previous_; }

void showNotice(const std::string& text) { dialogs().notice(text); }

Answer showMessage(MessageKind kind, Buttons buttons, std::string_view text, std::string_view caption)
{
    return dialogs().ask(kind, buttons, text, caption);
}

}  // namespace quarda::platform
