#pragma once
// The single-file encryption dialog: the file named in lblFileName, a password twice.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TEncryptExpressfrm : public QDialog {
public:
    explicit TEncryptExpressfrm(QWidget* owner = nullptr);

    QLabel* lblFileName;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtVerify = nullptr;
    QPushButton* btnEncrypt = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnEncryptClick();
};
