// The program in the user's language: started with a German locale its windows speak German;
// with none it keeps the system's English texts.
#include <cstdlib>

#include "DesktopDriver.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

// The export notice of a first start, the first window of the program.
struct Case {
    const char* locale;
    const char* caption;
};

class LanguageOnDesktopTest : public TemporaryHomeTest {
protected:
    void TearDown() override
    {
        if (!program_) return;
        program_->terminate();
        program_->waitForFinished(10000);
    }
    std::unique_ptr<QProcess> program_;
};

TEST_F(LanguageOnDesktopTest, TheWindowsSpeakTheUsersLanguage)
{
    const Case cases[] = {{"de_DE.UTF-8", "Sicherheitswarnung"}, {"C", "Security Warning"}};
    for (const Case& c : cases) {
        // The variables a desktop session sets, the one that decides first among them too.
        const ScopedEnvironment lang("LANG", c.locale);
        const ScopedEnvironment all("LC_ALL", c.locale);
        const ScopedEnvironment messages("LC_MESSAGES", c.locale);
        const ScopedEnvironment language("LANGUAGE", "");
        program_ = startProgram({});
        EXPECT_NE(waitForWindow(c.caption), 0u) << c.locale << ": no window \"" << c.caption << "\"";
        program_->terminate();
        program_->waitForFinished(10000);
        program_.reset();
    }
}

}  // namespace
}  // namespace quarda::test
