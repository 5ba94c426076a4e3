#pragma once
// Working files of our own beside the user's files. Each is a hidden name that carries the id of
// the process that made it (".<name>.quarda-<kind>-<pid>-<random>"), so that the working files of
// a process that was killed can be told from those of one still at work, and removed when an
// operation next comes to their folder. No working file is ever the only copy of the user's
// data: the operations keep the original under its own name until the result is in place, so
// what a dead process left behind is only ever removed, never restored.
#include <optional>
#include <string>
#include <string_view>

namespace quarda::platform {

// The kinds of working file. Those of an operation that removes its original once the result
// is in place say so (the engines drop such a file's pages behind their reading, as they do
// for a file with no other name: the other name is about to go).
inline constexpr char kWorkingEncrypt[] = "encrypt";  // the original goes
inline constexpr char kWorkingConsume[] = "consume";  // the original goes
inline constexpr char kWorkingDecrypt[] = "decrypt";  // the original stays
inline constexpr char kWorkingConvert[] = "convert";
inline constexpr char kWorkingCopy[] = "copy";

struct WorkingName {
    std::string_view kind;
    long pid = 0;
    bool originalGoes() const { return kind == kWorkingEncrypt || kind == kWorkingConsume; }
};

// The parts of a working file's name, or nothing when name is not one of ours. Header only:
// the engines use it too.
inline std::optional<WorkingName> parseWorkingName(std::string_view name)
{
    constexpr std::string_view kTag = ".quarda-";
    if (name.empty() || name[0] != '.') return std::nullopt;
    const auto tag = name.rfind(kTag);
    if (tag == std::string_view::npos) return std::nullopt;
    // kind, '-', the process id, '-', a random part without dots or dashes
    std::string_view rest = name.substr(tag + kTag.size());
    const auto kindEnd = rest.find('-');
    if (kindEnd == 0 || kindEnd == std::string_view::npos) return std::nullopt;
    WorkingName parsed{rest.substr(0, kindEnd)};
    rest.remove_prefix(kindEnd + 1);
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9')
        parsed.pid = parsed.pid * 10 + (rest[digits++] - '0');
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-') return std::nullopt;
    const std::string_view random = rest.substr(digits + 1);
    if (random.empty() || random.find_first_of(".-/") != std::string_view::npos) return std::nullopt;
    return parsed;
}

// A name in the folder of near that no entry holds right now, for a working file of kind (a
// word, no '-'). It never ends in an encrypted-file extension.
std::string workingNameBeside(const std::string& near, std::string_view kind);

// Removes the working files in folder (ours and the engines' temporaries) whose process no longer
// runs. Entries of running processes and everything else are left alone.
void removeDeadWorkingFiles(const std::string& folder);

}  // namespace quarda::platform
