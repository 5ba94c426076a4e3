#include "cli/CommandSupport.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/ModeChoice.h"
#include "cli/PasswordInput.h"
#include "platform/TerminalDialogs.h"
#include "platform/UiText.h"

namespace quarda::cli {

OperationContext toolContext(int mode, Context& context)
{
    OperationContext operation{mode, processEngines(), context.dialogs, &context.progress};
    operation.commits = context.commits;
    return operation;
}

void say(std::string_view text) { std::cerr << "quarda: " << platform::terminalSafe(text) << std::endl; }

std::string shown(const std::string& name)
{
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal ? platform::terminalSafe(name, false) : name;
}

void printName(Context& context, const std::string& name)
{
    context.progress.clear();
    std::cout << shown(name) << std::endl;
}

namespace {

std::string descriptorName(int fd)
{
    return fd == STDIN_FILENO ? Ui::tr("standard input").toStdString()
                              : platform::filled(Ui::tr("descriptor %1"), {std::to_string(fd)});
}

}  // namespace

bool obtainPassword(const Options& options, Password& password, bool askTwice)
{
    const PasswordSource& source = options.password;
    switch (source.from) {
    case PasswordFrom::Stdin:
    case PasswordFrom::Descriptor: {
        const int fd = source.from == PasswordFrom::Stdin ? STDIN_FILENO : source.fd;
        if (readPasswordLine(fd, password.typed)) return true;
        const int error = errno;
        say(platform::filled(Ui::tr("the password could not be read from %1: %2"),
                             {descriptorName(fd), std::strerror(error)}));
        return false;
    }
    case PasswordFrom::File: {
        const std::string refusal = readPasswordFile(source.file, password.typed);
        if (refusal.empty()) return true;
        say(refusal);
        return false;
    }
    case PasswordFrom::Terminal: break;
    }
    password.askedTwice = askTwice;
    if (!askPasswordOnTerminal(Ui::tr("Password: ").toStdString(), password.typed) ||
        (askTwice && !askPasswordOnTerminal(Ui::tr("Verify: ").toStdString(), password.repeated))) {
        say(Ui::tr("there is no terminal to ask for the password on; give it with --password-stdin (the first line "
                   "of standard input), --password-fd N or --password-file FILE")
                .toStdString());
        return false;
    }
    return true;
}

std::optional<int> encryptingModeOrReport(const Options& options, int& exitCode)
{
    ModeChoice choice;
    try {
        choice = encryptingMode(options.mode);
    } catch (const std::exception& e) {
        reportError(e);
        exitCode = kExitError;
        return std::nullopt;
    }
    if (!choice.refusal.empty()) {
        say(choice.refusal);
        exitCode = kExitUsage;
        return std::nullopt;
    }
    return choice.mode;
}

}  // namespace quarda::cli
