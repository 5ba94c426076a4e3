#include "cli/CliDialogs.h"

#include "cli/Interruption.h"

namespace quarda::cli {

platform::Answer CliDialogs::show(const platform::Message& message)
{
    if (message.buttons == platform::Buttons::Abort) fatalShown_ = true;
    const platform::Answer answer = terminal_.show(message);
    // Ctrl+C while a question waited: the question counts as cancelled, so the operation stops.
    if (interrupted() && message.buttons != platform::Buttons::Abort &&
        message.buttons != platform::Buttons::Ok)
        return platform::Answer::Cancel;
    return answer;
}

}  // namespace quarda::cli
