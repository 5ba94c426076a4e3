#pragma once
// The export notice shown at start until it is acknowledged; "&Exit" leaves the program.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Twarningfrm : public QDialog {
public:
    explicit Twarningfrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QPlainTextEdit* warning128bit;
    QPlainTextEdit* warning25bit;
    QLabel* Label2;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

    void BitBtn1Click();
    void BitBtn2Click();

    // Which notice is up; the window shows exactly one of them.
    void showNotice128(bool show);
    void showNotice25(bool show);
    bool notice128Shown() const;
    bool notice25Shown() const;

    // The two notices, line by line.
    static QString notice128Text();
    static QString notice25Text();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};
