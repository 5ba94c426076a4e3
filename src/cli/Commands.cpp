#include "cli/Commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/CommandSupport.h"
#include "cli/FileCommands.h"
#include "cli/TerminalProgress.h"
#include "cli/TextCommands.h"

namespace quarda::cli {

void protectStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int standIn = ::open(fd == STDOUT_FILENO ? "/dev/full" : "/dev/null",
                                   fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (standIn >= 0 && standIn != fd) {
            ::dup2(standIn, fd);
            ::close(standIn);
        }
    }
}

int runCommand(const Options& options, CliDialogs& dialogs)
{
    // The plain text on a terminal would be torn by a progress line drawn over it.
    TerminalProgress progress(!(options.toStdout && ::isatty(STDOUT_FILENO) == 1));
    Context context{dialogs, progress};
    switch (options.command) {
    case Command::Encrypt: return encryptFiles(options, context);
    case Command::Decrypt: return decryptFiles(options, context);
    case Command::Check: return checkFiles(options, context);
    case Command::Convert: return convertFiles(options, context);
    case Command::EncryptText: return transformText(options, true, context);
    case Command::DecryptText: return transformText(options, false, context);
    default: return kExitUsage;
    }
}

}  // namespace quarda::cli
