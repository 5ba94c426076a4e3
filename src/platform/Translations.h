#pragma once
// The program in the user's language: its translation (share/pelora-quarda/translations,
// pelora-quarda_<language>.qm) for the languages the user's locale names, and Qt's own for the
// buttons of its standard dialogs. English, the system's own texts, needs none.
#include <string>
#include <vector>

class QCoreApplication;

namespace quarda::platform {

// The variables that name the language of messages.
struct LocaleVariables {
    std::string language;  // LANGUAGE: languages in the order wanted, "de_AT:de"
    std::string all;  // LC_ALL
    std::string messages;  // LC_MESSAGES
    std::string lang;  // LANG
    static LocaleVariables current();
};

// The languages to show messages in, first choice first, as gettext programs read the variables:
// the locale is the first of LC_ALL, LC_MESSAGES and LANG that is set; C or POSIX there (what a
// script sets for output it can parse) means the program's own texts whatever LANGUAGE says;
// otherwise LANGUAGE's list where it has one, else the locale's language. Empty: the program's
// own texts.
std::vector<std::string> messageLanguages(const LocaleVariables& variables);

// Installs the translations found for the user's languages; without them every text stays English.
void loadTranslations(QCoreApplication& app);

// The folder the program's translations are looked for in.
std::string translationsFolder();

}  // namespace quarda::platform
