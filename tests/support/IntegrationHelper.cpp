// integration_helper register         the association and install path, as the show step makes them
// integration_helper help-path        prints where the help document is looked for
// integration_helper /DECRYPT <file>  appends its arguments to $QUARDA_RECORD_FILE, one a line
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "core/EngineBinding.h"
#include "core/Integration.h"
#include "platform/Files.h"
#include "platform/desktop/HelpViewer.h"

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "register") {
            quarda::StoreInstallPath();
            quarda::RegisterFileType();
            quarda::AssociateExtension(".Quarda25");
            if (quarda::Is128BitEngineInstalled()) quarda::AssociateExtension(".Quarda128");
            return 0;
        }
        if (mode == "help-path") {
            std::cout << quarda::platform::helpFilePath() << "\n";
            return 0;
        }
        if (quarda::platform::upperCase(mode) == "/DECRYPT") {
            const char* record = std::getenv("QUARDA_RECORD_FILE");
            if (!record) return 2;
            std::ofstream out(record, std::ios::app);
            for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
            return out.flush() ? 0 : 3;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "unknown mode\n";
    return 2;
}
