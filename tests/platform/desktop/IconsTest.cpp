// The pictures compiled into the program: each one there and drawable.
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "resources/Icons.h"

namespace quarda::resources {
namespace {

TEST(IconsTest, EveryIconIsCompiledInAndIsAValidPicture)
{
    for (const char* name : {"app", "encrypt", "decrypt", "clip-encrypt", "clip-decrypt", "check", "convert", "exit",
                             "hide", "application-x-quarda-encrypted"}) {
        QSvgRenderer renderer(iconPath(name));
        EXPECT_TRUE(renderer.isValid()) << name;
        EXPECT_FALSE(icon(name).isNull()) << name;
    }
    EXPECT_TRUE(icon("no-such-icon").isNull());
}

}  // namespace
}  // namespace quarda::resources
