#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ErrorReport.h"
#include "platform/ProgramEnd.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

using namespace quarda;

namespace {

TEST(ErrorReport, PeriodAddedWhenTheLastCharacterSortsAfterIt)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Class not registered", "Class not registered."},
        {"Error 42", "Error 42."},
        {"Done.", "Done."},
        {"Really!", "Really!"},
        {"Spaces ", "Spaces "},
        {"list,", "list,"},
        {"a-", "a-"},
        {"a-b", "a-b."},
        {"path/", "path/."},
        {"Invalid data type for 'UseFade'", "Invalid data type for 'UseFade'"},
        {"Straße", "Straße."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(errorReportText(c.text), c.shown) << c.text;
}

TEST(ErrorReport, ShownAsAnErrorBoxCaptionedWithTheTitle)
{
    platform::ScriptedDialogs script;
    platform::ScopedDialogs use(script);
    reportError(std::runtime_error("Failed to set data for 'UseSounds'"));
    ASSERT_EQ(script.shown().size(), 1u);
    const auto& box = script.shown()[0];
    EXPECT_EQ(box.kind, platform::MessageKind::Error);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_EQ(box.caption, "Pelora.Quarda");
    EXPECT_EQ(box.text, "Failed to set data for 'UseSounds'");
}

TEST(ProgramEnd, TerminateRunsFinalisersAndExitsWithZero)
{
    quarda::test::TemporaryFolder folder;
    const std::string marker = folder.file("finalised");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::addFinalizer([&] { quarda::test::writeFile(marker, "first registered, last run"); });
        platform::addFinalizer([&] { quarda::test::writeFile(marker, "ran"); });
        platform::terminateProgram(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(quarda::test::readFile(marker), "first registered, last run");
}

}  // namespace
