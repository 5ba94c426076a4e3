// quarda: the program's file and text operations from the command line.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <QCoreApplication>

#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/Interruption.h"
#include "core/EngineBinding.h"
#include "platform/Dialogs.h"
#include "platform/DumpProtection.h"
#include "platform/ProgramEnd.h"
#include "platform/SecureMemory.h"
#include "platform/TestHooks.h"
#include "platform/Translations.h"
#include "platform/UiText.h"

int main(int argc, char** argv)
{
    quarda::platform::protectFromDumps();
    using namespace quarda::cli;
    protectStandardDescriptors();
    // The user's language needs an application to hold its translation; the arguments are the
    // tool's own, so Qt is shown none of them.
    int applicationArguments = 1;
    QCoreApplication application(applicationArguments, argv);
    quarda::platform::loadTranslations(application);
    const ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.options) {
        std::cerr << "quarda: " << parsed.error << "\n" << Ui::tr("Try 'quarda --help'.").toStdString() << std::endl;
        return kExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.command == Command::Help) {
        std::cout << usageText();
        return kExitSuccess;
    }
    if (options.command == Command::Version) {
        std::cout << "quarda (Pelora.Quarda) " QUARDA_VERSION << std::endl;
        return kExitSuccess;
    }

    CliDialogs dialogs(options.preset);
    const quarda::platform::ScopedDialogs installed(dialogs);
    // A fatal message ends the program from inside an operation with code 0; registered first,
    // this runs after every other finalisation and gives the end its own code, so a script does
    // not take it for success.
    quarda::platform::addFinalizer([&dialogs] {
        if (!dialogs.fatalShown()) return;
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(kExitFatal);
    });
    quarda::platform::addFinalizer([] {
        quarda::Engine128.reset();
        quarda::Engine25.reset();
    });
    const InterruptHandling interrupts;
    const int code = runCommand(options, dialogs);
    quarda::platform::runFinalizers();
    quarda::wipeStackBelow();
    // Every secret of the run is wiped by now: a test looks at the memory here.
    quarda::platform::testPausePoint("exit");
    return code;
}
