#include "app/FileOpenDialog.h"

#include "platform/Dialogs.h"

std::optional<QString> quarda::runOpenDialog(QWidget* parent, const QString& title, const QString& filter)
{
    const auto chosen = quarda::platform::dialogs().chooseExistingFile(parent, title.toStdString(),
                                                                       filter.toStdString());
    if (!chosen) return std::nullopt;
    return QString::fromStdString(*chosen);
}
