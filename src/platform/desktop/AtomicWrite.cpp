#include "platform/desktop/AtomicWrite.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/NewFile.h"

namespace quarda::platform::desktop {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason)
{
    throw DesktopFileError("Could not write \"" + path.string() + "\": " + reason);
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view contents)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) fail(path, ec.message());
    if (const int error = platform::writeFileAtomically(path.string(), contents)) fail(path, std::strerror(error));
}

bool fileHolds(const std::filesystem::path& path, std::string_view contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string present{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return present == contents;
}

}  // namespace quarda::platform::desktop
