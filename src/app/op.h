#pragma once
// The small progress window shown while an operation runs.
#include <functional>

#include <QDialog>
#include <QString>

class QLabel;

class TProcessfrm : public QDialog {
public:
    explicit TProcessfrm(QWidget* owner = nullptr);

    QLabel* lblAction;
};

// Process-wide: the program body creates it before the main window.
extern TProcessfrm* Processfrm;

// Shows the progress window with action as its text, runs operation and hides the window again,
// whether or not the operation raised; an exception is passed on to the caller.
void runWithProgress(const QString& action, const std::function<void()>& operation);
