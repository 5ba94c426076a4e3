#include "cli/TextCommands.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "cli/PasswordInput.h"
#include "core/Messages.h"
#include "interfaces/TextLimits.h"
#include "platform/Dialogs.h"
#include "platform/UiText.h"

namespace quarda::cli {

namespace {

using platform::Buttons;
using platform::MessageKind;
using platform::showMessage;

// Writes the whole text to standard output, straight to the descriptor (so no copy of a decrypted
// text stays in a stream's buffer). A full disk, a closed output or a reader that went away is
// an error the user hears of; a closed pipe must not end the program silently.
void writeOutput(std::string_view text)
{
    std::signal(SIGPIPE, SIG_IGN);
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            throw std::runtime_error(platform::filled(Ui::tr("The text could not be written to standard output: %1"),
                                                      {std::strerror(error)}));
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

int transformText(const Options& options, bool encrypt, Context& context)
{
    int result = kExitSuccess;
    const auto mode = encryptingModeOrReport(options, result);
    if (!mode) return result;
    Password password;
    if (!obtainPassword(options, password, encrypt)) return kExitUsage;
    if (password.view() != password.verify()) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kPasswordsDiffer);
        return kExitRefused;
    }
    // Read no further than one byte past the largest text the engine takes: it refuses a larger
    // one with its own message, and input of any size costs no more memory than that.
    SecretString text;
    if (!readSecretText(STDIN_FILENO, text, encrypt ? text::kMaxPlainTextSize : text::kMaxArmoredTextSize)) {
        const int error = errno;
        say(platform::filled(Ui::tr("standard input could not be read: %1"), {std::strerror(error)}));
        return kExitError;
    }
    if (text.empty()) {
        say((encrypt ? Ui::tr("there is no text on standard input to encrypt")
                     : Ui::tr("there is no text on standard input to decrypt"))
                .toStdString());
        return kExitRefused;
    }
    if (password.view().empty()) {
        say((encrypt ? Ui::tr("the password is empty; give a password to encrypt the text with")
                     : Ui::tr("the password is empty; give the password the text was encrypted with"))
                .toStdString());
        return kExitRefused;
    }
    return outcome([&] {
        ModeEngine engine(toolContext(*mode, context));
        std::cout.flush();
        // The text is handed over: the engine works on it where it stands.
        if (encrypt) {
            const SecretString cipher = engine.encryptText(std::move(text), password.view());
            writeOutput(cipher.view());
            if (cipher.empty() || cipher.view().back() != '\n') writeOutput("\n");
        } else {
            const SecretString plain = engine.decryptText(std::move(text), password.view());
            writeOutput(plain.view());
        }
        return true;
    });
}

}  // namespace quarda::cli
