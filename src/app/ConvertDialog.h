#pragma once
// The conversion dialog: a ".Quarda128" file re-encrypted into a new ".Quarda25" copy; the
// original stays as it is. The dialog stays open after every attempt.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TMemoryListBox;

class TExportfrm : public QDialog {
public:
    explicit TExportfrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* Image1;
    QFrame* Bevel1;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label3;
    QLabel* Label4;
    TMemoryListBox* exportFile;
    QPushButton* SpeedButton1;
    QLabel* Label6;
    QLineEdit* Edit1;
    QPushButton* exportbtn;
    QPushButton* cancelbtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SpeedButton1Click();
    void exportFileChange(const QString& text);
    void exportbtnClick();
    void cancelbtnClick();
};
