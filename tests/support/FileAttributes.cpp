#include "support/FileAttributes.h"

#include <fcntl.h>
#include <sys/xattr.h>

#include <vector>

#include <gtest/gtest.h>

#include "support/Processes.h"

namespace quarda::test {

std::string onlyTheNamedUserReads() { return "u:" + std::to_string(kNamedUser) + ":r,g::-,m::r"; }

std::string accessList(const std::string& path, bool defaults)
{
    std::vector<std::string> args = {"--omit-header", "--numeric", "--absolute-names"};
    if (defaults) args.push_back("--default");
    args.push_back(path);
    return runProcess("getfacl", args).output;
}

void setAccessList(const std::string& path, const std::string& entries, bool defaults)
{
    std::vector<std::string> args;
    if (defaults) args.push_back("-d");
    args.insert(args.end(), {"-m", entries, path});
    ASSERT_EQ(runProcess("setfacl", args).exitCode, 0) << entries << " on " << path;
}

std::string attribute(const std::string& path, const std::string& name)
{
    std::string value(1 << 16, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (n < 0) return "(none)";
    value.resize(static_cast<std::size_t>(n));
    return value;
}

void setAttribute(const std::string& path, const std::string& name, const std::string& value)
{
    ASSERT_EQ(::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0) << name << " on " << path;
}

void setTimes(const std::string& path, timespec accessed, timespec modified)
{
    const timespec times[2] = {accessed, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

struct stat statusOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

}  // namespace quarda::test
