#pragma once
// The options dialog: which encryption types are enabled, the default one, sound and fade.
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TOptionsfrm : public QDialog {
public:
    explicit TOptionsfrm(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label3;
    QLabel* Label2;
    QRadioButton* enc25bit;
    QRadioButton* enc128bit;
    QCheckBox* enable128bit;
    QCheckBox* enable25bit;
    QLabel* Label4;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

    void FormShow();
    void enable128bitClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};

namespace quarda {

// Sets a radio button of an exclusive pair: choosing one clears the other, clearing one leaves
// the other as it is (so both may end up cleared).
void setChosen(QRadioButton* button, bool chosen);

}  // namespace quarda
