// System sounds where none can be played: no sound theme, no sound file, no device.
#include <string>

#include <gtest/gtest.h>

#include "platform/desktop/Sound.h"
#include "support/TestEnvironment.h"

namespace quarda::platform {
namespace {

// Every call returns, none raises; the machine stays silent. A synchronous call must not wait
// for a sound that never starts.
TEST(SoundTest, WithoutAThemeEveryCallReturnsQuietly)
{
    test::TemporaryFolder emptyData;
    test::ScopedEnvironment dataDirs("XDG_DATA_DIRS", emptyData.path().string());
    test::ScopedEnvironment dataHome("XDG_DATA_HOME", emptyData.path().string());
    test::writeFile(emptyData.file("not-a-sound.wav"), "RIFF but not really");
    const struct {
        std::string name;
        bool async;
    } calls[] = {
        {"SystemStart", true},
        {"SystemStart", false},
        {"systemstart", false},
        {"NoSuchSound", false},
        {emptyData.file("not-a-sound.wav"), false},
        {emptyData.file("missing.wav"), true},
        {"", false},
        {"", true},
    };
    for (const auto& call : calls) EXPECT_NO_THROW(playSystemSound(call.name, call.async)) << call.name;
}

}  // namespace
}  // namespace quarda::platform
