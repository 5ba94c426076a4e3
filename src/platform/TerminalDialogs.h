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
    // The text, in the user's language, after the prefix; a question asks for one of its choices,
    // given in the user's language or in English.
    Answer show(const Message& message) override;
    void notice(const std::string& text) override;

    // What every message begins with from now on ("quarda: FILE: "); empty for nothing.
    void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }

private:
    std::optional<Answer> preset_;
    std::string prefix_;
};

// The choices of a question on the terminal, " [y]es/[n]o: " in English (exposed for tests).
std::string terminalChoices(Buttons buttons);
// The answer a typed line gives to a question, if it is one of the choices (exposed for tests).
std::optional<Answer> terminalAnswer(const std::string& line, Buttons buttons);

}  // namespace quarda::platform
