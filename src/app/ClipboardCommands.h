#pragma once
// The main window's clipboard commands: encrypt or decrypt the text on the clipboard.
class QWidget;

namespace quarda {

void clipCryptClick(QWidget* owner);
void decryptClipClick(QWidget* owner);

}  // namespace quarda
