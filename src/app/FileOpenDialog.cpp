#include "app/FileOpenDialog.h"

#include <deque>

#include <QFileDialog>
#include <QStringList>

#include "platform/Files.h"

namespace {

// The test script; empty in the program, where no one calls answer().
struct Script {
    std::deque<std::optional<QString>> answers;
    QStringList titles;
};

Script& script()
{
    static Script instance;
    return instance;
}

}  // namespace

void ScriptedOpenDialog::answer(std::optional<QString> next) { script().answers.push_back(std::move(next)); }

int ScriptedOpenDialog::pending() { return static_cast<int>(script().answers.size()); }

QStringList ScriptedOpenDialog::titles() { return script().titles; }

void ScriptedOpenDialog::clear()
{
    script().answers.clear();
    script().titles.clear();
}

QString qtFileFilter(const QString& filter)
{
    if (!filter.contains('|')) return filter;
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // On the platform the filters come from, "*.*" matches every name, also one without a
        // dot (README, id_rsa); here it would hide those.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        entries << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return entries.join(";;");
}

std::optional<QString> runOpenDialog(QWidget* parent, const QString& title, const QString& filter)
{
    if (!script().answers.empty()) {
        auto next = std::move(script().answers.front());
        script().answers.pop_front();
        script().titles << title;
        return next;
    }
    QFileDialog dialog(parent, title, QString(), qtFileFilter(filter));
    dialog.setObjectName("OpenDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    // The dialog checks this too; the file may have gone since.
    if (!quarda::platform::fileExists(path.toStdString())) return std::nullopt;
    return path;
}
