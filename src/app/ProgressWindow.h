#pragma once
// The small progress window shown while an operation runs.
#include <functional>

#include <QDialog>
#include <QString>

#include "core/OperationContext.h"

class QFrame;
class QLabel;
class ProgressAnimation;

class TProcessfrm : public QDialog {
public:
    explicit TProcessfrm(QWidget* owner = nullptr);

    ProgressAnimation* Animate1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QLabel* lblAction;
    // Under the animation: how much of the file is done, where the engine tells.
    QLabel* lblDone;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Process-wide: the program body creates it before the main window.
extern TProcessfrm* Processfrm;

namespace quarda {

// Shows the progress window with action as its text, runs operation and hides the window again,
// whether or not the operation raised; an exception is passed on to the caller. The operation
// is given the process's context (processContext()) with the window's services: its message
// boxes step aside from the window, the fraction done shows under the animation, and its engine
// calls run on a thread of their own while this one keeps the windows painted (the progress
// window is modal meanwhile); everything else runs on this thread. What the operation notes is
// told in one box once the window has gone (OperationNotices.h). Without a progress window (none
// created yet) the operation is given the process's context, its notes told the same way.
void runWithProgress(const QString& action, const std::function<void(const quarda::OperationContext&)>& operation);

}  // namespace quarda
