// quarda_desktop_files entry PROGRAM OUTPUT   the desktop entry for the program installed there
// quarda_desktop_files mime OUTPUT EXTENSION...  the MIME package for the extensions
// The build and the install step write the shipped desktop files with the code the program
// writes them with at run time, so their texts live in one place.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/desktop/AtomicWrite.h"
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/MimePackage.h"

int main(int argc, char** argv)
{
    using namespace quarda::platform::desktop;
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "entry" && argc == 4) {
            writeFileAtomically(argv[3], desktopEntryText(argv[2]));
            return 0;
        }
        if (command == "mime" && argc >= 4) {
            writeFileAtomically(argv[2], mimePackageText(std::vector<std::string>(argv + 3, argv + argc)));
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarda_desktop_files: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: quarda_desktop_files entry PROGRAM OUTPUT | mime OUTPUT EXTENSION...\n");
    return 64;
}
