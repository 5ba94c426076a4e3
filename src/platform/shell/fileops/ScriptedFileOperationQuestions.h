#pragma once
// The question service for tests: answers from a script, every question recorded. A hook may
// look at the windows while a question is open.
#include <deque>
#include <functional>
#include <vector>

#include "platform/shell/fileops/FileOperationQuestions.h"

namespace quarda::platform {

class ScriptedFileOperationQuestions : public FileOperationQuestions {
public:
    void answer(FileAnswer next) { script_.push_back(next); }
    void onAsk(std::function<void(const FileQuestion&)> hook) { hook_ = std::move(hook); }
    FileAnswer ask(const FileQuestion& question) override;

    const std::vector<FileQuestion>& asked() const { return asked_; }
    bool scriptUsedUp() const { return script_.empty(); }

private:
    std::deque<FileAnswer> script_;
    std::vector<FileQuestion> asked_;
    std::function<void(const FileQuestion&)> hook_;
};

}  // namespace quarda::platform
