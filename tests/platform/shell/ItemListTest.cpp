// The list arithmetic over real blocks of the shell allocator.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/shell/Allocator.h"
#include "shell/EnumGlobals.h"
#include "shell/OleGlobals.h"

using namespace quarda::shell;
using quarda::platform::liveShellBlocks;
using quarda::platform::shellAllocator;

namespace {

// A list of items of the given sizes, filled with a recognisable byte per item.
std::string listOf(std::initializer_list<int> sizes)
{
    std::string out;
    char fill = 'a';
    for (int size : sizes) {
        out += static_cast<char>(size & 0xFF);
        out += static_cast<char>(size >> 8);
        out += std::string(static_cast<std::size_t>(size - 2), fill++);
    }
    return out + std::string("\0\0", 2);
}

Pidl view(std::string& bytes) { return reinterpret_cast<Pidl>(bytes.data()); }
std::string bytesOf(ConstPidl p)
{
    return std::string(reinterpret_cast<const char*>(p->bytes), static_cast<std::size_t>(GetPidlSize(p)));
}

class ItemLists : public ::testing::Test {
protected:
    void SetUp() override { before_ = liveShellBlocks(); }
    void TearDown() override { EXPECT_EQ(liveShellBlocks(), before_) << "a list was not freed"; }
    void release(Pidl p) { shellAllocator().Free(p); }
    quarda::platform::IMalloc* malloc_ = &shellAllocator();

private:
    std::size_t before_ = 0;
};

}  // namespace

TEST_F(ItemLists, SizeCountsItemsAndTerminator)
{
    struct Case {
        std::string list;
        int size;
    } cases[] = {{listOf({}), 2}, {listOf({14, 20}), 36}, {listOf({4}), 6}};
    for (auto& c : cases) EXPECT_EQ(GetPidlSize(view(c.list)), c.size);
    EXPECT_EQ(GetPidlSize(nullptr), 0);
}

TEST_F(ItemLists, AllocatedBlocksAreZeroFilled)
{
    auto* block = static_cast<unsigned char*>(AllocPidl(64, malloc_));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], 0);
    shellAllocator().Free(block);
    EXPECT_EQ(AllocPidl(8, nullptr), nullptr);
}

TEST_F(ItemLists, ConcatenationCopiesAndJoins)
{
    std::string empty = listOf({}), x = listOf({6, 9}), y = listOf({5});
    struct Case {
        std::string* first;
        std::string* second;
        std::string expected;
    } cases[] = {
        {&empty, &x, x},
        {&x, &empty, x},
        {nullptr, &x, x},
        {&x, &y, x.substr(0, x.size() - 2) + y},
    };
    for (auto& c : cases) {
        Pidl joined = ConcatPidls(c.first ? view(*c.first) : nullptr, view(*c.second), malloc_);
        ASSERT_NE(joined, nullptr);
        EXPECT_NE(static_cast<void*>(joined), static_cast<void*>(c.second->data())) << "a new block";
        EXPECT_EQ(bytesOf(joined), c.expected);
        release(joined);
    }
    EXPECT_EQ(ConcatPidls(view(x), nullptr, malloc_), nullptr);
}

TEST_F(ItemLists, TruncateToParentShortensTheCallersList)
{
    std::string two = listOf({8, 10});
    Pidl parent = TruncateToParent(view(two), malloc_);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(bytesOf(parent), listOf({8}));
    EXPECT_EQ(bytesOf(view(two)), listOf({8})) << "the caller's list now reads as the parent";
    release(parent);

    std::string one = listOf({7});
    Pidl desktop = TruncateToParent(view(one), malloc_);
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(GetPidlSize(desktop), 2);
    EXPECT_EQ(GetPidlSize(view(one)), 2);
    release(desktop);

    std::string empty = listOf({});
    EXPECT_EQ(TruncateToParent(view(empty), malloc_), nullptr);
    EXPECT_EQ(empty, listOf({}));
    EXPECT_EQ(TruncateToParent(nullptr, malloc_), nullptr);
}

TEST_F(ItemLists, TakeFirstItemAdvancesTheReference)
{
    std::string three = listOf({5, 6, 7});
    ConstPidl walk = view(three);
    Pidl first = TakeFirstItem(walk, malloc_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bytesOf(first), listOf({5}));
    EXPECT_EQ(shellAllocator().GetSize(first), 5u + 5u);
    EXPECT_EQ(reinterpret_cast<const char*>(walk), three.data() + 5);
    EXPECT_EQ(GetPidlSize(walk), 6 + 7 + 2);
    release(first);

    std::string empty = listOf({});
    ConstPidl none = view(empty);
    EXPECT_EQ(TakeFirstItem(none, malloc_), nullptr);
    EXPECT_EQ(reinterpret_cast<const char*>(none), empty.data());
}

TEST_F(ItemLists, EqualityNeedsTheSameSizesAndBytes)
{
    std::string a = listOf({6, 8}), same = listOf({6, 8}), prefix = listOf({6}), other = listOf({8, 6});
    std::string changed = a;
    changed[3] = 'z';
    struct Case {
        std::string* x;
        std::string* y;
        bool equal;
    } cases[] = {
        {&a, &same, true}, {&a, &prefix, false}, {&prefix, &a, false}, {&a, &other, false}, {&a, &changed, false}};
    for (auto& c : cases) EXPECT_EQ(PidlsEqual(view(*c.x), view(*c.y)), c.equal);
}

TEST(ShellModule, StartUpHoldsTheAllocator)
{
    InitializeShellControls();
    ASSERT_NE(ShellMalloc(), nullptr);
    EXPECT_EQ(ShellMalloc(), &shellAllocator());
    FinalizeShellControls();
    EXPECT_EQ(ShellMalloc(), nullptr);
}

TEST(ShellModuleDeathTest, NoAllocatorEndsTheProgramWithTheMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            quarda::platform::refuseShellAllocatorForTests(true);
            InitializeShellControls();
        },
        ::testing::ExitedWithCode(1), "Unable to obtain the shell's allocator");
}
