#pragma once
// What an operation notes besides its task (an earlier file moved to the Trash, what a new file
// could not keep): collected while it runs and told to the person once it is over, in one
// information box however many notes it made. Everything else goes on to the service asked.
#include <functional>
#include <string>
#include <vector>

#include "core/OperationContext.h"
#include "platform/Dialogs.h"

class OperationNotices final : public quarda::platform::ForwardingDialogs {
public:
    using ForwardingDialogs::ForwardingDialogs;

    void notice(const std::string& text) override { notes_.push_back(text); }

    // Runs work, then tells what was noted meanwhile; also when work raises, before the error
    // goes on (what was noted happened all the same).
    void runThenTell(const std::function<void()>& work);

private:
    void tell();

    std::vector<std::string> notes_;
};

// Runs operation in the process's context, what it notes told once it is over.
void runTellingNotices(const std::function<void(const quarda::OperationContext&)>& operation);
