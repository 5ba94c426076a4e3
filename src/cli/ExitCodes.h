#pragma once
// The tool's exit codes; several files in one call end with the most serious outcome among them.
namespace quarda::cli {

enum ExitCode : int {
    kExitSuccess = 0,  // every file done (check: every file encrypted by Quarda)
    kExitRefused = 1,  // an operation refused a file and printed its message
    kExitUsage = 2,  // the command line or the password entry was not usable
    kExitError = 3,  // an engine or settings error, printed as the error report
    kExitNotEncrypted = 4,  // check: a file was not encrypted by Quarda
    kExitFatal = 5,  // a fatal message ended the program before it could go on
    kExitInterrupted = 130,  // Ctrl+C stopped the work; the file being worked on is as it was
};

// Orders outcomes by seriousness: not encrypted < refused < error < stopped by Ctrl+C.
inline int worseOf(int a, int b)
{
    auto rank = [](int code) {
        switch (code) {
        case kExitSuccess: return 0;
        case kExitNotEncrypted: return 1;
        case kExitRefused: return 2;
        case kExitInterrupted: return 4;
        default: return 3;
        }
    };
    return rank(b) > rank(a) ? b : a;
}

}  // namespace quarda::cli
