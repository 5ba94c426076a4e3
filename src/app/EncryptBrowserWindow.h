#pragma once
// The encrypt browser window: a file picked in the list, its password twice and the engine.
// A refused or failed encryption leaves the window open with its entries; a done one closes it.
#include "app/BrowserWindow.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class TQuardaEncryptfrm : public TBrowserWindow {
public:
    explicit TQuardaEncryptfrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* edtPassword;
    QLabel* Label2;
    QLineEdit* edtVerify;
    QLabel* Label6;
    QRadioButton* enc25bit;
    QRadioButton* enc128bit;

protected:
    void FormShow() override;
    void BitBtn1Click() override;
};
