#include "cli/CliDialogs.h"

#include <optional>

#include "cli/Interruption.h"

namespace quarda::cli {

platform::Answer CliDialogs::show(const platform::Message& message)
{
    if (message.buttons == platform::Buttons::Abort) fatalShown_ = true;
    const bool question = message.buttons != platform::Buttons::Ok && message.buttons != platform::Buttons::Abort;
    // The operations ask before they change anything: Ctrl+C at a question may end the tool.
    std::optional<QuestionAsked> asking;
    if (question) asking.emplace();
    const platform::Answer answer = terminal_.show(message);
    // A Ctrl+C that came just before the question counts as its Cancel.
    return question && interrupted() ? platform::Answer::Cancel : answer;
}

}  // namespace quarda::cli
