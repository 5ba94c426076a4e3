#include "cli/CommandReference.h"

namespace quarda::cli {

namespace {

constexpr std::string_view kSynopsis[] = {
    "COMMAND [OPTIONS] FILE...",
    "encrypt-text|decrypt-text [OPTIONS] < INPUT > OUTPUT",
};

constexpr std::string_view kDescription[] = {
    "quarda runs the file and text operations of Pelora.Quarda from a shell, with the same checks "
    "and the same messages as its windows. Files are encrypted in place: the file gets the "
    "extension .Quarda128 or .Quarda25 after its own name. Decrypting makes the plain file under "
    "the name without the extension; the engine that encrypted a file is found by asking the "
    "engines.",
    "Several files may be given at once; each gets its own outcome, and a refusal of one does not "
    "stop the others. Refusals print the operation's own message on standard error. On a terminal, "
    "a long operation shows its progress on standard error; Ctrl+C stops it and leaves the file as "
    "it was.",
};

constexpr ReferenceItem kCommands[] = {
    {"encrypt FILE...", "encrypt each file in place; it gets .Quarda128 or .Quarda25"},
    {"decrypt FILE...", "decrypt each file to its name without the extension"},
    {"check FILE...", "tell whether each file was encrypted by Quarda"},
    {"convert FILE...", "make a 25-bit copy (.Quarda25) of each .Quarda128 file"},
    {"encrypt-text", "encrypt standard input as text to standard output"},
    {"decrypt-text", "decrypt text from standard input to standard output"},
};

constexpr ReferenceItem kOptions[] = {
    {"--mode 128|25", "the engine: for encrypt, check and the text commands, and for decrypt of a file that no "
                      "engine recognises; without it the mode the encrypting windows would choose is used"},
    {"--delete-encrypted", "decrypt: remove the encrypted file once decrypted"},
    {"--password-stdin", "read the password as the first line of standard input (encrypt uses it as password and "
                         "repetition)"},
    {"--yes, --no", "answer every question so; without a terminal and without these, a question counts as "
                    "cancelled"},
    {"--help", "show this help and end"},
    {"--version", "show the version and end"},
};

constexpr ReferenceItem kExitCodes[] = {
    {"0", "done (check: every file encrypted)"},
    {"1", "a file was refused"},
    {"2", "usage error, or no password could be asked for"},
    {"3", "engine or settings error"},
    {"4", "check: a file not encrypted"},
    {"5", "a fatal error ended the program"},
    {"130", "stopped by Ctrl+C; the file being worked on is as it was"},
};

constexpr ReferenceItem kEnvironment[] = {
    {"QUARDA_SYSTEM_DIR", "the folder of the engines, in place of ../lib/pelora-quarda beside the program's folder"},
    {"XDG_CONFIG_HOME", "where the settings are kept (~/.config when unset)"},
};

constexpr ReferenceItem kFiles[] = {
    {"$XDG_CONFIG_HOME/pelora-quarda/registry.sqlite3", "the settings, shared with the windows"},
    {"/usr/lib/pelora-quarda",
     "the engines QuardaActiveDll.dll (128 bit) and Quarda25ActiveDll.dll (25 bit) with their "
     "class registrations"},
};

constexpr ReferenceItem kExamples[] = {
    {"Encrypt a file; the password is asked twice without echo:", "quarda encrypt report.doc"},
    {"Decrypt it and remove the encrypted file:", "quarda decrypt --delete-encrypted report.doc.Quarda128"},
    {"Text through a pipe, the password on the first line:",
     "printf 'my password\\nmeet at noon\\n' | quarda encrypt-text --password-stdin > note.txt"},
};

constexpr CommandReference kReference{
    kSynopsis,
    "encrypt and decrypt files and text under a password",
    kDescription,
    kCommands,
    kOptions,
    "Without --password-stdin the password is asked on the terminal, without echo. A password is "
    "never taken from the command line.",
    kExitCodes,
    "With several files, the most serious outcome wins (3 over 1 over 4).",
    kEnvironment,
    kFiles,
    kExamples,
};

std::string firstWords(std::span<const ReferenceItem> items, bool everyOption)
{
    std::string words;
    for (const ReferenceItem& item : items) {
        std::string_view term = item.term;
        for (;;) {
            const std::size_t end = term.find_first_of(" ,");
            if (!words.empty()) words += ' ';
            words += term.substr(0, end);
            // "--yes, --no" names two options.
            const std::size_t next = everyOption ? term.find("--", 1) : std::string_view::npos;
            if (next == std::string_view::npos) break;
            term = term.substr(next);
        }
    }
    return words;
}

}  // namespace

const CommandReference& commandReference() { return kReference; }

std::string commandWords() { return firstWords(kCommands, false); }
std::string optionWords() { return firstWords(kOptions, true); }

}  // namespace quarda::cli
