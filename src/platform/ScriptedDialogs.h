#pragma once
// The message box service for tests: answers from a script, every box recorded.
#include <deque>
#include <vector>

#include "platform/Dialogs.h"

namespace quarda::platform {

class ScriptedDialogs : public Dialogs {
public:
    // Answers given in order; when the script runs out, a box is answered as if closed.
    void answer(Answer next) { script_.push_back(next); }
    Answer show(const Message& message) override;
    void notice(const std::string& text) override { notices_.push_back(text); }

    const std::vector<Message>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    const std::vector<std::string>& notices() const { return notices_; }
    void clear()
    {
        shown_.clear();
        script_.clear();
        notices_.clear();
    }
    bool scriptUsedUp() const { return script_.empty(); }

private:
    std::deque<Answer> script_;
    std::vector<Message> shown_;
    std::vector<std::string> notices_;
};

// The answer of a box closed without a button: Cancel where there is one, else the only button.
Answer closedAnswer(Buttons buttons);

}  // namespace quarda::platform
