// Run by the install: prints a program path as the Exec argument of a desktop file, so the
// packaged entry and menus quote it by the rule of the entry the program writes itself.
#include <cstdio>
#include <exception>

#include "platform/desktop/DesktopEntry.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: quarda_exec_argument PROGRAM-PATH\n", stderr);
        return 2;
    }
    try {
        std::fputs(quarda::platform::desktop::execArgument(argv[1]).c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
