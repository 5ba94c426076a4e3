// Pelora.Quarda: encrypts and decrypts files and clipboard text under a password.
#include <QApplication>

#include "app/ProgramBody.h"
#include "platform/DumpProtection.h"
#include "platform/QtDialogs.h"
#include "platform/desktop/Fonts.h"
#include "platform/Translations.h"

int main(int argc, char** argv)
{
    quarda::platform::protectFromDumps();
    quarda::platform::desktop::addFontsFolderToSystemFonts();
    QApplication app(argc, argv);
    quarda::platform::loadTranslations(app);
    quarda::initialiseApplication(app);
    quarda::platform::QtDialogs messageBoxes;
    quarda::platform::ScopedDialogs installed(messageBoxes);
    return quarda::runQuarda(app, QApplication::arguments());
}
