#pragma once
// The notice shown before the program hides in the notification area.
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TQuardaHiddenfrm : public QDialog {
public:
    explicit TQuardaHiddenfrm(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QFrame* Shape1;
    QLabel* Image2;
    QCheckBox* dontshow;
    QPushButton* BitBtn1;

    void BitBtn1Click();

    // Label3 where the desktop has no notification area.
    static const char kNoTrayText[];
};
