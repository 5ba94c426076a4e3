#include "app/ClipboardCommands.h"

void clipCryptClick(QWidget* owner) {}
void decryptClipClick(QWidget* owner) {}
