#pragma once
// The "128 bit" / "25 bit" choice of the dialogs that encrypt: its state from the settings and
// the engines present, and the mode it selects.
class QHBoxLayout;
class QRadioButton;
class QWidget;

namespace quarda {

// Makes the two radio buttons side by side in a row, "25 bit" checked until the settings are
// loaded.
QHBoxLayout* makeEncryptionChoice(QWidget* parent, QRadioButton*& enc128bit, QRadioButton*& enc25bit);

// Sets enabled and checked states; registry errors go to the error report.
void loadEncryptionChoice(QRadioButton* enc128bit, QRadioButton* enc25bit);

// 25 when "25 bit" is checked, else 128.
int chosenEncryptionMode(const QRadioButton* enc25bit);

}  // namespace quarda
