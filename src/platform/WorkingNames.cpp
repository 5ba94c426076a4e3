#include "platform/WorkingNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>

namespace quarda::platform {

namespace {

constexpr std::string_view kTag = ".quarda-";
constexpr std::size_t kRandomLength = 10;

}  // namespace

std::string randomLetters(std::size_t count)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string letters;
    for (std::size_t i = 0; i < count; ++i) letters += kChars[random() % (sizeof kChars - 1)];
    return letters;
}

std::string workingNameBeside(const std::string& near, std::string_view kind)
{
    const auto slash = near.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : near.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? near : near.substr(slash + 1);
    const std::string tail = std::string(kTag) + std::string(kind) + "-" + std::to_string(::getpid()) + "-";
    // As much of the file's own name as keeps the working name within NAME_MAX.
    const std::size_t room = NAME_MAX - 1 - tail.size() - kRandomLength;
    const std::string stem = folder + "." + name.substr(0, room) + tail;
    for (;;) {
        const std::string candidate = stem + randomLetters(kRandomLength);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
    }
}

bool looksLikeWorkingName(std::string_view name)
{
    if (name.empty() || name[0] != '.') return false;
    const auto tag = name.rfind(kTag);
    if (tag == std::string_view::npos || tag == 0) return false;
    std::string_view rest = name.substr(tag + kTag.size());
    const auto kindEnd = rest.find('-');
    if (kindEnd == 0 || kindEnd == std::string_view::npos) return false;
    rest.remove_prefix(kindEnd + 1);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-') return false;
    const std::string_view random = rest.substr(digits + 1);
    return !random.empty() && random.find_first_of(".-/") == std::string_view::npos;
}

}  // namespace quarda::platform
