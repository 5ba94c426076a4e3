#pragma once
// The message box service of the command-line tool: texts to standard error, questions asked on
// the terminal, or answered by a preset answer when there is none (--yes / --no).
#include <optional>
#include <string>
#include <string_view>

#include "platform/Dialogs.h"

namespace quarda::platform {

// Text as it may go to a terminal: control characters (a file name may hold escape sequences
// that would rewrite the screen) become '?'; line breaks stay when keepLineBreaks is set.
std::string terminalSafe(std::string_view text, bool keepLineBreaks = true);

class TerminalDialogs : public Dialogs {
public:
    // preset: the answer to every question (Yes or No); without one, questions are asked on the
    // controlling terminal, and answered as closed (Cancel) when there is no terminal.
    explicit TerminalDialogs(std::optional<Answer> preset = std::nullopt) : preset_(preset) {}
    Answer show(const Message& message) override;
    void notice(const std::string& text) override;

private:
    std::optional<Answer> preset_;
};

}  // namespace quarda::platform
