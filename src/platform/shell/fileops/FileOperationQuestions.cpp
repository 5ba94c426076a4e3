#include "platform/shell/fileops/FileOperationQuestions.h"

#include <QApplication>

#include "platform/Dialogs.h"

namespace quarda::platform {
namespace {

FileOperationQuestions* installed = nullptr;

bool widgetsRunning() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

FileOperationQuestions& fileOperationQuestions()
{
    if (installed) return *installed;
    static QtFileOperationQuestions qtForm;
    static DialogFileOperationQuestions dialogForm;
    if (widgetsRunning()) return qtForm;
    return dialogForm;
}

ScopedFileOperationQuestions::ScopedFileOperationQuestions(FileOperationQuestions& service) : previous_(installed)
{
    installed = &service;
}

ScopedFileOperationQuestions::~ScopedFileOperationQuestions() { installed = previous_; }

FileAnswer DialogFileOperationQuestions::ask(const FileQuestion& q)
{
    switch (q.kind) {
    case FileQuestionKind::Replace:
    case FileQuestionKind::MergeFolder:
        switch (showMessage(MessageKind::Confirmation, Buttons::YesNoCancel, q.text, q.caption)) {
        case Answer::Yes: return FileAnswer::Yes;
        case Answer::No: return FileAnswer::No;
        default: return FileAnswer::Cancel;
        }
    case FileQuestionKind::Delete:
        return showMessage(MessageKind::Confirmation, Buttons::YesNo, q.text, q.caption) == Answer::Yes
                   ? FileAnswer::Yes
                   : FileAnswer::No;
    case FileQuestionKind::Error:
        if (!q.offerCancel) {
            showMessage(MessageKind::Error, Buttons::Ok, q.text, q.caption);
            return FileAnswer::Ok;
        }
        return showMessage(MessageKind::Error, Buttons::OkCancel, q.text, q.caption) == Answer::Ok ? FileAnswer::Ok
                                                                                                   : FileAnswer::Cancel;
    }
    return FileAnswer::Cancel;
}

}  // namespace quarda::platform
