#pragma once
// The application's default error report: what the user sees of an engine or registry error.
#include <exception>
#include <string>
#include <string_view>

namespace quarda {

// The error's text with a period added when its last character sorts after the period.
std::string errorReportText(std::string_view text);

// Shows the report through the installed dialogs: caption "Pelora.Quarda", error icon, OK.
void reportError(const std::exception& error);
// Runs action; an exception it raises is reported and false returned.
template <class Action>
bool runReportingErrors(Action&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

}  // namespace quarda
