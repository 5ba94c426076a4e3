// Where the engines keep keys and plain text: keys on locked pages, and every buffer out of core
// dumps.
#include <gtest/gtest.h>

#include "engines/Secret.h"
#include "support/MemoryMappings.h"

using namespace quarda::cipher;
using quarda::test::hasFlag;
using quarda::test::mappingFlags;

namespace {

TEST(SecretTest, KeysAreLockedAndLeftOutOfDumps)
{
    SecretBytes<32> key;
    const auto flags = mappingFlags(key.data());
    if (quarda::test::pagesCanBeLocked()) {
        EXPECT_TRUE(hasFlag(flags, "lo")) << "locked";
    }
    EXPECT_TRUE(hasFlag(flags, "dd")) << "out of dumps";
}

TEST(SecretTest, FileBlocksAreLeftOutOfDumps)
{
    PageBuffer block(4 * 1024 * 1024);
    EXPECT_TRUE(hasFlag(mappingFlags(block.data()), "dd"));
    EXPECT_TRUE(hasFlag(mappingFlags(block.data() + block.size() - 1), "dd"));
}

}  // namespace
