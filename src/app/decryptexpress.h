#pragma once
// The single-file decryption dialog: the file named in lblFileName, its password, and what to do
// with the encrypted version.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDecryptExpressfrm : public QDialog {
public:
    explicit TDecryptExpressfrm(QWidget* owner = nullptr);

    QLabel* lblFileName;
    QLineEdit* txtPassword = nullptr;
    QPushButton* btnDecrypt = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnDecryptClick();
};
