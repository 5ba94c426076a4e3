#pragma once
// The single-file encryption dialog: the file named in lblFileName, its password twice, the
// engine. One press of OK encrypts once; the dialog then closes whatever the outcome, and the
// program ends with it.
#include "app/SingleFileDialog.h"

class QLineEdit;
class QRadioButton;

class TEncryptExpressfrm : public TSingleFileDialog {
public:
    explicit TEncryptExpressfrm(QWidget* owner = nullptr);

    QLineEdit* edtPassword;
    QLabel* Label4;
    QLineEdit* edtverify;
    QLabel* Label6;
    QRadioButton* enc128bit;
    QRadioButton* enc25bit;

private:
    void SpeedButton1Click() override;
};
