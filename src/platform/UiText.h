#pragma once
// The texts the program shows go through Qt's translation: Ui::tr("Encrypt a File") is the text
// in the user's language where the program's translation for it has one (resources/translations),
// else the text as it stands. One context for every text, the windows', the shell's and the
// command line's: the system's texts are one set, and a text shown in two places is translated
// once. Texts named before they are shown (a window's caption handed to the frame it shares) are
// marked QT_TRANSLATE_NOOP("Ui", ...) and looked up with Ui::tr where they are shown. A text
// around names has them as %1, %2 ..., so that a translation puts them where its words want them.
#include <initializer_list>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QString>

class Ui {
    Q_DECLARE_TR_FUNCTIONS(Ui)
};

namespace quarda::platform {

// A whole text looked up at run time: in the user's language where it was marked and translated,
// else as it is, byte for byte (a text made of parts may hold a name that is not UTF-8).
std::string translated(const std::string& text);

// text (translated) with %1 ... %9 replaced by parts in one pass, as UTF-8: a part goes in byte
// for byte (a file's name need not be UTF-8), and a "%2" inside a part stays as it is.
std::string filled(const QString& text, std::initializer_list<std::string_view> parts);

}  // namespace quarda::platform
