#include "platform/ScriptedDialogs.h"

namespace quarda::platform {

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

Answer ScriptedDialogs::show(const Message& message)
{
    shown_.push_back(message);
    if (script_.empty()) return closedAnswer(message.buttons);
    const Answer next = script_.front();
    script_.pop_front();
    return next;
}

std::vector<std::string> ScriptedDialogs::texts() const
{
    std::vector<std::string> out;
    out.reserve(shown_.size());
    for (const auto& m : shown_) out.push_back(m.text);
    return out;
}

}  // namespace quarda::platform
