#pragma once
// The about window: name, version and the maker's addresses.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TUrlLabel;

class TAboutfrm : public QDialog {
public:
    explicit TAboutfrm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Label1;
    QFrame* Shape1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TUrlLabel* UrlLabel1;
    QLabel* Label5;
    TUrlLabel* UrlLabel2;
    QLabel* Label6;
    TUrlLabel* UrlLabel3;
    QPushButton* SpeedButton1;

    void SpeedButton1Click();
};

namespace quarda {

// "Version ..., released ..." as the window shows it.
QString versionLine();

}  // namespace quarda
