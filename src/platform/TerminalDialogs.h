#pragma once
// The message box service of the command-line tool: texts to standard error, questions asked on
// the terminal, or answered by a preset answer when there is none (--yes / --no).
#include <optional>

#include "platform/Dialogs.h"

namespace quarda::platform {

class TerminalDialogs : public Dialogs {
public:
    // preset: the answer to every question (Yes or No); without one, questions are asked on the
    // controlling terminal, and answered as closed (Cancel) when there is no terminal.
    explicit TerminalDialogs(std::optional<Answer> preset = std::nullopt) : preset_(preset) {}
    Answer show(const Message& message) override;

private:
    std::optional<Answer> preset_;
};

}  // namespace quarda::platform
