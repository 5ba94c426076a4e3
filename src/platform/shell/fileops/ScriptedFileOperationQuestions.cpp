#include "platform/shell/fileops/ScriptedFileOperationQuestions.h"

namespace quarda::platform {

FileAnswer ScriptedFileOperationQuestions::ask(const FileQuestion& question)
{
    asked_.push_back(question);
    if (hook_) hook_(question);
    if (script_.empty()) {
        // As if the box were closed: the safe answer of each kind.
        switch (question.kind) {
        case FileQuestionKind::Delete: return FileAnswer::No;
        case FileQuestionKind::Error: return question.offerCancel ? FileAnswer::Cancel : FileAnswer::Ok;
        default: return FileAnswer::Cancel;
        }
    }
    const FileAnswer next = script_.front();
    script_.pop_front();
    return next;
}

}  // namespace quarda::platform
