#pragma once
// The program in the user's language: its translation (share/pelora-quarda/translations,
// pelora-quarda_<language>.qm) for the languages the user's locale names, and Qt's own for the
// buttons of its standard dialogs. English, the system's own texts, needs none.
#include <string>

class QCoreApplication;

namespace quarda::platform {

// Installs the translations found for the user's locale; without them every text stays English.
void loadTranslations(QCoreApplication& app);

// The folder the program's translations are looked for in.
std::string translationsFolder();

}  // namespace quarda::platform
