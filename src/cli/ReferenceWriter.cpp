// Writes the manual page or a completion script of quarda from its command reference; run by the
// build, not installed.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/CompletionScripts.h"
#include "cli/ReferenceFormats.h"

int main(int argc, char** argv)
{
    using namespace quarda::cli;
    const std::string form = argc == 5 ? argv[1] : "";
    std::string text;
    if (form == "--manual") text = manualPage(commandReference(), argv[2], argv[3]);
    else if (form == "--bash-completion") text = bashCompletion();
    else if (form == "--zsh-completion") text = zshCompletion();
    else if (form == "--fish-completion") text = fishCompletion();
    else {
        std::cerr << "usage: quarda_reference --manual|--bash-completion|--zsh-completion|--fish-completion VERSION "
                     "DATE OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? 0 : 1;
}
