// Secret pages: locked against swap where the limit allows, always left out of core dumps and
// out of forked processes.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include "platform/SecureMemory.h"
#include "support/MemoryMappings.h"

using quarda::SecretPages;
using quarda::SecretText;
using quarda::test::hasFlag;
using quarda::test::mappingFlags;

namespace {

// Takes the right to lock memory beyond the limit from this process, if it had it.
void dropLockCapability()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    data[CAP_IPC_LOCK / 32].effective &= ~(1u << (CAP_IPC_LOCK % 32));
    ::syscall(SYS_capset, &header, data);
}

TEST(SecureMemory, SecretPagesAreLockedAndLeftOutOfDumps)
{
    if (!quarda::test::pagesCanBeLocked()) GTEST_SKIP() << "this process may lock no memory at all";
    SecretPages pages(100);
    std::memset(pages.data(), 'k', pages.size());
    const auto flags = mappingFlags(pages.data());
    ASSERT_FALSE(flags.empty());
    EXPECT_TRUE(hasFlag(flags, "dd"));
    EXPECT_TRUE(pages.locked());
    EXPECT_TRUE(hasFlag(flags, "lo"));
}

TEST(SecureMemory, AForkedProcessDoesNotSeeTheSecret)
{
    SecretPages pages(100);
    std::memset(pages.data(), 'k', pages.size());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(pages.data()[0] == 0 && pages.data()[99] == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw the secret";
    EXPECT_EQ(pages.data()[0], 'k') << "and this process still does";
}

TEST(SecureMemory, AtTheLockLimitPagesStayUsableAndOutOfDumps)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer answers mlock with success and locks nothing";
#endif
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dropLockCapability();
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_MEMLOCK, &none) != 0) ::_exit(10);
        SecretPages pages(5000);
        std::memset(pages.data(), 'k', pages.size());
        const auto flags = mappingFlags(pages.data());
        if (pages.locked() || hasFlag(flags, "lo")) ::_exit(11);
        if (!hasFlag(flags, "dd")) ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit set, 11: locked anyway, 12: dumped";
}

TEST(SecureMemory, SecretTextNeverGrowsBeyondWhatWasReserved)
{
    SecretText text(5);
    text.append("abc", 3);
    text.push_back('d');
    text.push_back('e');
    EXPECT_EQ(text.view(), "abcde");
    EXPECT_THROW(text.push_back('f'), std::length_error);
    EXPECT_THROW(text.append("f", 1), std::length_error);
    EXPECT_EQ(text.view(), "abcde");
}

// A text that grows to megabytes and shrinks again keeps its bytes, and every page it has, moved
// or new, is kept out of dumps and forked processes and locked as the first ones were. The
// reservation far past the first pages makes the kernel move them.
TEST(SecureMemory, SecretStringGrowsAndShrinksWithItsProtection)
{
    quarda::SecretString text;
    for (int i = 0; i < 3000; ++i) text.push_back(static_cast<char>('a' + i % 26));
    const bool lockedAtFirst = text.locked();
    text.reserve(std::size_t{48} << 20);
    const std::size_t grown = text.capacity();
    ASSERT_GE(grown, std::size_t{48} << 20);
    text.resize(grown);
    std::memset(text.data() + 3000, 'z', grown - 3000);
    for (const void* place :
         {static_cast<const void*>(text.data()), static_cast<const void*>(text.data() + grown - 1)}) {
        const auto flags = mappingFlags(place);
        EXPECT_TRUE(hasFlag(flags, "dd"));
        EXPECT_TRUE(hasFlag(flags, "wf"));
#if !defined(__SANITIZE_ADDRESS__)  // which answers mlock with success and locks nothing
        EXPECT_EQ(hasFlag(flags, "lo"), lockedAtFirst);
#endif
    }
    EXPECT_EQ(text.view().substr(0, 5), "abcde");
    EXPECT_EQ(text.view()[2999], static_cast<char>('a' + 2999 % 26));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(text.data()[0] == 0 && text.data()[grown - 1] == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw the grown secret";

    text.resize(4000);
    text.shrinkToFit();
    EXPECT_LT(text.capacity(), std::size_t{16} << 10);
    EXPECT_EQ(text.view().substr(0, 5), "abcde");
    EXPECT_EQ(text.view().substr(3000), std::string(1000, 'z'));
    EXPECT_TRUE(hasFlag(mappingFlags(text.data()), "dd"));
}

}  // namespace
