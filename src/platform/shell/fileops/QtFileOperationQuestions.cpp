#include <QMessageBox>
#include <QString>

#include "platform/shell/fileops/FileOperationQuestions.h"

namespace quarda::platform {

FileAnswer QtFileOperationQuestions::ask(const FileQuestion& q)
{
    QString text = QString::fromStdString(q.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(q.owner);
    box.setObjectName(QStringLiteral("FileOperationQuestion"));
    box.setWindowTitle(QString::fromStdString(q.caption));
    box.setText(text);
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (q.kind) {
    case FileQuestionKind::Replace:
    case FileQuestionKind::MergeFolder:
        box.setIcon(QMessageBox::Question);
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        if (q.offerAll) buttons |= QMessageBox::YesToAll;
        break;
    case FileQuestionKind::Delete:
        box.setIcon(QMessageBox::Question);
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case FileQuestionKind::Error:
        box.setIcon(QMessageBox::Critical);
        buttons = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        if (q.offerCancel) {
            buttons |= QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
        }
        break;
    }
    box.setStandardButtons(buttons);
    box.setEscapeButton(escape);
    box.exec();
    auto* clicked = box.clickedButton();
    switch (clicked ? box.standardButton(clicked) : escape) {
    case QMessageBox::Yes: return FileAnswer::Yes;
    case QMessageBox::YesToAll: return FileAnswer::YesToAll;
    case QMessageBox::No: return FileAnswer::No;
    case QMessageBox::Ok: return FileAnswer::Ok;
    default: return FileAnswer::Cancel;
    }
}

}  // namespace quarda::platform
