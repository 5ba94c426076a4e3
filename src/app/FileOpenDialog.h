#pragma once
// The file chooser for one existing file. Tests script the next answer instead of a person.
#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

// The chosen path, or nothing when the user cancels. The path and the file must exist.
// filter is "Name|patterns|Name|patterns..." (patterns separated by ";"), or Qt's own
// "Name (patterns);;..." form.
std::optional<QString> runOpenDialog(QWidget* parent, const QString& title, const QString& filter);

class ScriptedOpenDialog {
public:
    // The next runOpenDialog answers with next (a path, or nothing for a cancel) without showing
    // a window. Answers queue up; each is used once.
    static void answer(std::optional<QString> next);
    // Answers not used yet; the titles of the dialogs answered so far.
    static int pending();
    static QStringList titles();
    static void clear();
};

// The Qt filter text for a "Name|patterns|..." filter.
QString qtFileFilter(const QString& filter);
