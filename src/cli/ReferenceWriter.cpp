// Writes the manual page or the bash completion of quarda from its command reference; run by
// the build, not installed.
#include <cstring>
#include <fstream>
#include <iostream>

#include "cli/ReferenceFormats.h"

int main(int argc, char** argv)
{
    using namespace quarda::cli;
    if (argc != 5 || (std::strcmp(argv[1], "--manual") != 0 && std::strcmp(argv[1], "--bash-completion") != 0)) {
        std::cerr << "usage: quarda_reference --manual|--bash-completion VERSION DATE OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << (std::strcmp(argv[1], "--manual") == 0 ? manualPage(commandReference(), argv[2], argv[3])
                                                  : bashCompletion());
    out.close();
    return out ? 0 : 1;
}
