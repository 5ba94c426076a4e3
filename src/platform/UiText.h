#pragma once
// The texts the windows show go through Qt's translation: Ui::tr("Encrypt a File") is the text
// in the user's language where the program's translation for it has one (resources/translations),
// else the text as it stands. One context for every window: the system's texts are one set, and
// a text that two windows share is translated once. Texts named before they are shown (a
// window's caption handed to the frame it shares) are marked QT_TRANSLATE_NOOP("Ui", ...) and
// looked up with Ui::tr where they are shown.
#include <QCoreApplication>

class Ui {
    Q_DECLARE_TR_FUNCTIONS(Ui)
};
