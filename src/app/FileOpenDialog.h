#pragma once
// The file chooser for one existing file. Tests script the next answer instead of a person.
#include <optional>

#include <QString>

class QWidget;

// The chosen path, or nothing when the user cancels. The path and the file must exist.
std::optional<QString> runOpenDialog(QWidget* parent, const QString& title, const QString& filter);

class ScriptedOpenDialog {
public:
    // The next runOpenDialog answers with next (a path, or nothing for a cancel) without showing
    // a window. Each answer is used once.
    static void answer(std::optional<QString> next);
};
