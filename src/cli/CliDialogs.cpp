#include "cli/CliDialogs.h"

namespace quarda::cli {

platform::Answer CliDialogs::show(const platform::Message& message)
{
    if (message.buttons == platform::Buttons::Abort) fatalShown_ = true;
    return terminal_.show(message);
}

}  // namespace quarda::cli
