#pragma once
// The password prompt of the clipboard commands: the password and the engine to use.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TPasswordfrm : public QDialog {
public:
    explicit TPasswordfrm(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Prompt;
    QLabel* Label3;
    QLineEdit* edtPassword;
    QLabel* Label6;
    QRadioButton* enc128bit;
    QRadioButton* enc25bit;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

// Shown through Ui::tr (platform/UiText.h).
inline constexpr char kEncryptClipboardPrompt[] = QT_TRANSLATE_NOOP(
    "Ui", "Please enter the password you would like to encrypt the clipboard's contents with and click OK.");
inline constexpr char kDecryptClipboardPrompt[] =
    QT_TRANSLATE_NOOP("Ui", "Please enter the password to Decrypt the clipboard's contents with and click OK.");
