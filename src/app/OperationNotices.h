#pragma once
// What an operation notes besides its task (an earlier file moved to the Trash, what a new file
// could not keep): collected while it runs and told to the person once it is over, in one
// information box however many notes it made. Everything else goes on to the service asked.
#include <functional>
#include <string>
#include <vector>

#include "core/OperationContext.h"
#include "platform/Dialogs.h"

class OperationNotices final : public quarda::platform::Dialogs {
public:
    explicit OperationNotices(quarda::platform::Dialogs& inner) : inner_(inner) {}

    quarda::platform::Answer show(const quarda::platform::Message& message) override { return inner_.show(message); }
    void notice(const std::string& text) override { notes_.push_back(text); }
    quarda::platform::FileAnswer askFile(const quarda::platform::FileQuestion& question) override
    {
        return inner_.askFile(question);
    }
    std::optional<std::string> askNewName(QWidget* owner, const std::string& current) override
    {
        return inner_.askNewName(owner, current);
    }
    std::optional<std::size_t> chooseApplication(QWidget* owner, const std::vector<std::string>& names) override
    {
        return inner_.chooseApplication(owner, names);
    }
    std::optional<std::string> chooseExistingFile(QWidget* owner, const std::string& title,
                                                  const std::string& filter) override
    {
        return inner_.chooseExistingFile(owner, title, filter);
    }

    // Runs work, then tells what was noted meanwhile; also when work raises, before the error
    // goes on (what was noted happened all the same).
    void runThenTell(const std::function<void()>& work);

private:
    void tell();

    quarda::platform::Dialogs& inner_;
    std::vector<std::string> notes_;
};

// Runs operation in the process's context, what it notes told once it is over.
void runTellingNotices(const std::function<void(const quarda::OperationContext&)>& operation);
