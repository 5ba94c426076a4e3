#pragma once
// What the encrypt and decrypt browser windows show until the folder tree and file list exist:
// a plain statement that they are not part of this version.
#include <QDialog>

class QLabel;
class QPushButton;

class TBrowserPlaceholder : public QDialog {
public:
    QLabel* Label1;
    QPushButton* BitBtn1;

protected:
    TBrowserPlaceholder(QWidget* owner, const char* objectName, const char* caption);
};
