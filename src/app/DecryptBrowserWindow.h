#pragma once
// The decrypt browser window: a file picked in the list, its password, and whether the encrypted
// version goes. A refused or failed decryption leaves the window open with its entries, except
// once the user has said which engine encrypted the file: the window then closes whatever comes.
#include "app/BrowserWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TQuardaDecryptfrm : public TBrowserWindow {
public:
    explicit TQuardaDecryptfrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* edtPassword;
    QCheckBox* chkDeleteEnc;
    QCheckBox* CheckBox1;  // never shown, never ticked

protected:
    void BitBtn1Click() override;
};
