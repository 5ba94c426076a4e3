#pragma once
// Asks which engine encrypted a file that neither engine recognises.
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class TResolveAmbigfrm : public QDialog {
public:
    explicit TResolveAmbigfrm(QWidget* owner = nullptr);

    // ComboBox1's entries by index.
    enum Choice { NotEncrypted = 0, Encrypted128 = 1, Encrypted25 = 2 };

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* event) override;
};

namespace quarda {

// Shows the choice window owned by owner: the encryption mode chosen (128 or 25), or 0 when the
// user cancelled or said the file is not encrypted.
int askFileEngine(QWidget* owner);

}  // namespace quarda
