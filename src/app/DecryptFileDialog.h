#pragma once
// The single-file decryption dialog: the file named in lblFileName, its password, and whether
// the encrypted version goes. One press of OK decrypts once and closes the dialog, except when
// the user cannot say which engine encrypted the file: then the dialog stays for another try.
#include <QDialog>

#include "app/PathLabel.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TDecryptExpressfrm : public QDialog {
public:
    explicit TDecryptExpressfrm(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QFrame* Bevel2;
    QLabel* Label3;
    PathLabel* lblFileName;
    QLabel* Label5;
    QLineEdit* Edit1;
    QCheckBox* chkDeleteEnc;
    QCheckBox* CheckBox1;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
};
