#include "app/OperationNotices.h"

void OperationNotices::runThenTell(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        tell();
        throw;
    }
    tell();
}

void OperationNotices::tell()
{
    if (notes_.empty()) return;
    std::string text;
    for (const std::string& note : notes_) {
        if (!text.empty()) text += "\r\n\r\n";
        text += note;
        if (note.empty() || note.back() != '.') text += '.';
    }
    notes_.clear();
    inner().notice(text);
}

void runTellingNotices(const std::function<void(const quarda::OperationContext&)>& operation)
{
    const quarda::OperationContext process = quarda::processContext();
    OperationNotices notices(process.asker);
    notices.runThenTell([&] {
        operation(quarda::OperationContext{process.mode, process.engines, notices, process.progress, process.runner});
    });
}
