#include "core/ErrorReport.h"

#include "platform/Dialogs.h"

namespace quarda {

std::string errorReportText(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && static_cast<unsigned char>(out.back()) > static_cast<unsigned char>('.')) out += '.';
    return out;
}

void reportError(const std::exception& error)
{
    platform::showMessage(platform::MessageKind::Error, platform::Buttons::Ok, errorReportText(error.what()),
                          platform::kApplicationTitle);
}

}  // namespace quarda
