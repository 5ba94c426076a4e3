#pragma once
// The encrypt browser window. The folder tree and file list are not part of this version; the
// window says so.
#include <QDialog>

class QLabel;
class QPushButton;

class TQuardaEncryptfrm : public QDialog {
public:
    explicit TQuardaEncryptfrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QPushButton* BitBtn1;
};
