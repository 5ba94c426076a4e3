#pragma once
// The viewer of decrypted clipboard text. The text reaches the clipboard only when the user
// presses "&Put Document on Clipboard"; closing empties the view.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace quarda::platform {
class Clipboard;
}

class TfrmSecureMessage : public QDialog {
public:
    TfrmSecureMessage(quarda::platform::Clipboard& clipboard, QWidget* owner = nullptr);
    ~TfrmSecureMessage() override;

    QPlainTextEdit* RichEdit1;
    QWidget* Panel1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void wipeView();

    quarda::platform::Clipboard& clipboard_;
};
