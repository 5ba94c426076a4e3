#pragma once
// The single-file encryption dialog: the file named in lblFileName, its password twice, the
// engine. One press of OK encrypts once; the dialog then closes whatever the outcome, and the
// program ends with it.
#include <QDialog>

#include "app/PathLabel.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TEncryptExpressfrm : public QDialog {
public:
    explicit TEncryptExpressfrm(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QFrame* Bevel2;
    QLabel* Label3;
    PathLabel* lblFileName;
    QLabel* Label5;
    QLineEdit* edtPassword;
    QLabel* Label4;
    QLineEdit* edtverify;
    QLabel* Label6;
    QRadioButton* enc128bit;
    QRadioButton* enc25bit;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
};
