#pragma once
// The file chooser for one existing file, asked through the dialogs service (a script in tests).
#include <optional>

#include <QString>

class QWidget;

namespace quarda {

// The chosen path, or nothing when the user cancels. The path and the file must exist.
// filter is "Name|patterns|Name|patterns..." (patterns separated by ";").
std::optional<QString> runOpenDialog(QWidget* parent, const QString& title, const QString& filter);

}  // namespace quarda
