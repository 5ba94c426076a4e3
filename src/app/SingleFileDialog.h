#pragma once
// What the two single-file dialogs share: the frame (icon, title, introduction, the "File:" row,
// the "Password:" label, the flat OK and Cancel buttons, which only a click, their own key or
// Enter and Space on them press).
// Each dialog adds its own fields between the password label and the buttons.
#include <QDialog>

#include "app/PathLabel.h"

class QFormLayout;
class QFrame;
class QLabel;
class QPushButton;

class TSingleFileDialog : public QDialog {
public:
    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QFrame* Bevel2;
    QLabel* Label3;
    PathLabel* lblFileName;
    QLabel* Label5;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;

protected:
    // The frame down to the password label.
    TSingleFileDialog(QWidget* owner, const char* objectName, const char* caption, const char* title,
                      const char* introduction);
    // The buttons (made after the dialog's own fields, so the focus follows them in that order)
    // and the layout: the file row, then the dialog's rows, at the dialog's fixed size.
    void finishFrame(QFormLayout* rows, int width, int height);

    void keyPressEvent(QKeyEvent* event) override;
    virtual void SpeedButton1Click() = 0;
    void SpeedButton2Click();
};
