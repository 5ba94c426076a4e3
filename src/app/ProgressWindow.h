#pragma once
// The small progress window shown while an operation runs.
#include <functional>

#include <QDialog>
#include <QString>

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

// Shows the progress window with action as its text, runs operation and hides the window again,
// whether or not the operation raised; an exception is passed on to the caller. The operation
// runs on this thread; only its engine calls run on a thread of their own, while this one keeps
// the windows painted (the progress window is modal meanwhile). Without a progress window (none
// created yet) the operation simply runs.
void runWithProgress(const QString& action, const std::function<void()>& operation);
