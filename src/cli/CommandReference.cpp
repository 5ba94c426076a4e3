#include "cli/CommandReference.h"

#include <QtGlobal>

namespace quarda::cli {

namespace {

// What --help shows is marked for translation and shown in the user's language (the manual page
// and the completions, made by the build, stay English).

constexpr std::string_view kSynopsis[] = {
    QT_TRANSLATE_NOOP("Ui", "COMMAND [OPTIONS] FILE..."),
    QT_TRANSLATE_NOOP("Ui", "encrypt|decrypt -r [OPTIONS] FOLDER..."),
    QT_TRANSLATE_NOOP("Ui", "encrypt-text|decrypt-text [OPTIONS] < INPUT > OUTPUT"),
};

constexpr std::string_view kDescription[] = {
    "quarda runs the file and text operations of Pelora.Quarda from a shell, with the same checks "
    "and the same messages as its windows. Files are encrypted in place: the file gets the "
    "extension .Quarda128 or .Quarda25 after its own name. Decrypting makes the plain file under "
    "the name without the extension; the engine that encrypted a file is found by asking the "
    "engines.",
    "The encrypted file keeps what the plain file carried besides its bytes: its access control "
    "list, its extended attributes, its mode, its owner where the system lets it be given, and its "
    "modification time; the decrypted file gets the same from the encrypted one, so a round trip "
    "gives back the original modification time, to the nanosecond where the file system keeps it. "
    "Where a file system does not take some of it, the file is made all the same and quarda says "
    "once on standard error what it lacks.",
    "Several files may be given at once; each gets its own outcome, and a refusal of one does not "
    "stop the others. Refusals print the operation's own message on standard error, after the name "
    "of the file it is about. On a terminal, a long operation shows its progress on standard error; "
    "Ctrl+C stops it and leaves the file as it was (a file whose work was already done stays done).",
};

constexpr ReferenceItem kCommands[] = {
    {QT_TRANSLATE_NOOP("Ui", "encrypt FILE..."),
     QT_TRANSLATE_NOOP("Ui", "encrypt each file in place; it gets .Quarda128 or .Quarda25")},
    {QT_TRANSLATE_NOOP("Ui", "decrypt FILE..."),
     QT_TRANSLATE_NOOP("Ui", "decrypt each file to its name without the extension")},
    {QT_TRANSLATE_NOOP("Ui", "check FILE..."),
     QT_TRANSLATE_NOOP("Ui", "tell whether each file was encrypted by Quarda, and by which engine")},
    {QT_TRANSLATE_NOOP("Ui", "convert FILE..."),
     QT_TRANSLATE_NOOP("Ui", "make a 25-bit copy (.Quarda25) of each .Quarda128 file; anyone who has the copy can "
                             "read it without the password (see the 25-bit engine below); the .Quarda128 file stays "
                             "as it was")},
    {"encrypt-text", QT_TRANSLATE_NOOP("Ui", "encrypt standard input as text to standard output")},
    {"decrypt-text", QT_TRANSLATE_NOOP("Ui", "decrypt text from standard input to standard output")},
};

// The commands that take a password, and those that may ask a question.
constexpr std::string_view kWithPassword = "encrypt decrypt convert encrypt-text decrypt-text";
constexpr std::string_view kAsking = "encrypt decrypt convert";

constexpr ReferenceOption kOptions[] = {
    {"--mode 128|25",
     QT_TRANSLATE_NOOP("Ui", "the engine: for encrypt, check and the text commands, and for decrypt of a file that no "
                             "engine recognises; without it the mode the encrypting windows would choose is used "
                             "(check then asks every installed engine)"),
     "the engine", "encrypt decrypt check encrypt-text decrypt-text", OptionValue::Mode},
    {"--delete-encrypted", QT_TRANSLATE_NOOP("Ui", "decrypt: remove the encrypted file once decrypted"),
     "remove the encrypted file", "decrypt", OptionValue::None},
    {"-c, --stdout",
     QT_TRANSLATE_NOOP("Ui", "decrypt: write the plain text to standard output and make no plain file, so a file can "
                             "be read without its plain text reaching the disk; nothing is written before it has "
                             "verified, and a damaged file ends with exit code 3 after the part before the damage (the "
                             "plain text goes out in blocks of up to 4 MiB)"),
     "plain text to standard output", "decrypt", OptionValue::None},
    {QT_TRANSLATE_NOOP("Ui", "-o, --output FILE"),
     QT_TRANSLATE_NOOP("Ui", "make the result under FILE (one input only): for encrypt the encrypted file, keeping the "
                             "plain one; for decrypt the plain file, keeping the encrypted one unless "
                             "--delete-encrypted is given"),
     "the file to make", "encrypt decrypt", OptionValue::File},
    {"-k, --keep", QT_TRANSLATE_NOOP("Ui", "encrypt: keep the plain file beside the encrypted one"),
     "keep the plain file", "encrypt", OptionValue::None},
    {"-r, --recursive",
     QT_TRANSLATE_NOOP("Ui", "walk each folder given: its regular files and those of the folders in it, never "
                             "through a symbolic link; files already encrypted (encrypt) or not encrypted by Quarda "
                             "(decrypt) are passed over, each said once on standard error; all of it is one batch "
                             "under one password derivation, with one progress line"),
     "walk folders", "encrypt decrypt", OptionValue::None},
    {"--password-stdin",
     QT_TRANSLATE_NOOP("Ui", "read the password as the first line of standard input (encrypt uses it as password and "
                             "repetition)"),
     "the password on standard input", kWithPassword, OptionValue::None},
    {"--password-fd N", QT_TRANSLATE_NOOP("Ui", "read the password as the first line of the open descriptor N"),
     "the password from a descriptor", kWithPassword, OptionValue::Number},
    {QT_TRANSLATE_NOOP("Ui", "--password-file FILE"),
     QT_TRANSLATE_NOOP("Ui", "read the password as the first line of FILE, which no one but its owner may read (else "
                             "it is refused)"),
     "the password from a file", kWithPassword, OptionValue::File},
    {"--yes, --no",
     QT_TRANSLATE_NOOP("Ui", "answer every question so, including whether decryption may take the name of a file "
                             "that is there already (with --no that file is kept and the encrypted one is skipped); "
                             "without a terminal and without these, a question counts as cancelled, and an earlier "
                             "file in the way of decryption goes to the Trash (where there is none, it is kept beside "
                             "as NAME (earlier).EXT)"),
     "answer every question", kAsking, OptionValue::None},
    {"--help", QT_TRANSLATE_NOOP("Ui", "show this help and end"), "show the help", "", OptionValue::None},
    {"--version", QT_TRANSLATE_NOOP("Ui", "show the version and end"), "show the version", "", OptionValue::None},
};

constexpr ReferenceItem kExitCodes[] = {
    {"0", QT_TRANSLATE_NOOP("Ui", "done (check: every file encrypted)")},
    {"1", QT_TRANSLATE_NOOP("Ui", "a file was refused")},
    {"2", QT_TRANSLATE_NOOP("Ui", "usage error, or no password could be asked for")},
    {"3", QT_TRANSLATE_NOOP("Ui", "engine or settings error")},
    {"4", QT_TRANSLATE_NOOP("Ui", "check: a file not encrypted")},
    {"5", QT_TRANSLATE_NOOP("Ui", "a fatal error ended the program")},
    {"130", QT_TRANSLATE_NOOP("Ui", "stopped by Ctrl+C; the file being worked on is as it was, and the files after it "
                                    "were not begun")},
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
    {"Read an encrypted file without writing its plain text to disk:", "quarda decrypt -c notes.txt.Quarda128 | less"},
    {"Encrypt every file of a folder and the folders in it:", "quarda encrypt -r Documents"},
    {"The password from a file only you can read:",
     "quarda decrypt --password-file ~/.config/quarda-pw notes.txt.Quarda128"},
    {"Text through a pipe, the password on the first line:",
     "printf 'my password\\nmeet at noon\\n' | quarda encrypt-text --password-stdin > note.txt"},
};

constexpr CommandReference kReference{
    kSynopsis,
    "encrypt and decrypt files and text under a password",
    kDescription,
    QT_TRANSLATE_NOOP("Ui", "The 25-bit engine is weak. Its key has only 25 secret bits: anyone who has a .Quarda25 "
                            "file can find its key by trying every one, in about half a minute on one processor core, "
                            "and read the file without the password. It exists for files that must pass export rules; "
                            "use the 128-bit engine for anything that must stay secret, and remember that convert "
                            "makes such a copy of a 128-bit file."),
    kCommands,
    kOptions,
    QT_TRANSLATE_NOOP("Ui", "Without --password-stdin, --password-fd or --password-file the password is asked on the "
                            "terminal, without echo (encrypt and encrypt-text ask twice). A password is never taken "
                            "from the command line or the environment."),
    kExitCodes,
    QT_TRANSLATE_NOOP("Ui", "With several files, the most serious outcome wins (3 over 1 over 4)."),
    kEnvironment,
    kFiles,
    kExamples,
};

std::string firstWords(std::span<const ReferenceItem> items)
{
    std::string words;
    for (const ReferenceItem& item : items) {
        if (!words.empty()) words += ' ';
        words += item.term.substr(0, item.term.find(' '));
    }
    return words;
}

}  // namespace

const CommandReference& commandReference() { return kReference; }

std::string commandWords() { return firstWords(kCommands); }

std::vector<std::string_view> optionNames(const ReferenceOption& option)
{
    // "--yes, --no" names two options, "-o, --output FILE" one by two names.
    std::vector<std::string_view> names;
    std::string_view term = option.term;
    while (!term.empty()) {
        const std::size_t end = term.find_first_of(" ,");
        names.push_back(term.substr(0, end));
        const std::size_t next = term.find(", -");
        if (next == std::string_view::npos) break;
        term = term.substr(next + 2);
    }
    return names;
}

bool optionBelongsTo(const ReferenceOption& option, std::string_view command)
{
    std::string_view list = option.commands;
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        if (list.substr(0, end) == command) return true;
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return false;
}

}  // namespace quarda::cli
