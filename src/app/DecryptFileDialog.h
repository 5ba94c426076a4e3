#pragma once
// The single-file decryption dialog: the file named in lblFileName, its password, and whether
// the encrypted version goes. One press of OK decrypts once and closes the dialog, except when
// the user cannot say which engine encrypted the file: then the dialog stays for another try.
#include "app/SingleFileDialog.h"

class QCheckBox;
class QLineEdit;

class TDecryptExpressfrm : public TSingleFileDialog {
public:
    explicit TDecryptExpressfrm(QWidget* owner = nullptr);

    QLineEdit* Edit1;
    QCheckBox* chkDeleteEnc;
    QCheckBox* CheckBox1;

private:
    void SpeedButton1Click() override;
};
