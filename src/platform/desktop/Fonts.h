#pragma once
// Fonts the program adds for itself while it runs (in place of a system-wide font resource).
#include <string>

#include <QFont>
#include <vector>

namespace quarda::platform::desktop {

// The Tahoma font files this machine has, regular face first: from $QUARDA_FONTS_DIR alone when
// it is set (files named tahoma.ttf and tahomabd.ttf in any letter case), else the faces
// fontconfig knows under the family name Tahoma, then the copies Wine ships
// (Debian's fonts-wine keeps them outside fontconfig's folders).
std::vector<std::string> tahomaFontFiles();

// Makes the fonts folder ($QUARDA_FONTS_DIR, else Wine's) part of this process's fontconfig
// fonts, as the system fonts folder is everywhere on the platform the windows were drawn for:
// Tahoma is then there for the first window, before the font check of the start-up runs.
// Call before the application object is made.
void addFontsFolderToSystemFonts();

// Adds a font file to the application's fonts; the id for removeApplicationFont, or -1 when
// the file is no font or no Qt GUI application is running. familyName, when given, receives
// the first family the file provides.
int addApplicationFont(const std::string& file, std::string* familyName = nullptr);
void removeApplicationFont(int id);

// font made bold so that it looks bold: where the family's bold face draws no heavier than its
// regular one (Wine's Tahoma does so), the regular face is emboldened instead.
QFont boldFont(QFont font);

}  // namespace quarda::platform::desktop
