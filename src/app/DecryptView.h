#pragma once
// The decrypt browser window. The folder tree and file list are not part of this version; the
// window says so.
#include <QDialog>

class QLabel;
class QPushButton;

class TQuardaDecryptfrm : public QDialog {
public:
    explicit TQuardaDecryptfrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QPushButton* BitBtn1;
};
