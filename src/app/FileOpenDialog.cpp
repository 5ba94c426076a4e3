#include "app/FileOpenDialog.h"

#include <QFileDialog>

namespace {
std::optional<std::optional<QString>> scripted;
}

void ScriptedOpenDialog::answer(std::optional<QString> next)
{
    scripted = std::move(next);
}

std::optional<QString> runOpenDialog(QWidget* parent, const QString& title, const QString& filter)
{
    if (scripted) {
        auto next = *scripted;
        scripted.reset();
        return next;
    }
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
