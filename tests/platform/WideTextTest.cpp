#include <gtest/gtest.h>

#include "platform/WideText.h"

using quarda::fromWide;
using quarda::toWide;

TEST(WideText, EveryByteStringSurvivesTheRoundTrip)
{
    const std::string cases[] = {
        "plain",
        "Grüße €",
        "emoji \xF0\x9F\x94\x92",
        std::string("nul\0inside", 10),
        "bad \xFF\xFE byte",
        "cut \xE2\x82",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        "new\nline",
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromWide(toWide(c)), c);
        // The size reserved up front is the size written, so the text is never moved.
        EXPECT_EQ(quarda::utf8Size(toWide(c)), c.size()) << c;
    }
}

TEST(WideText, ValidTextBecomesRealUtf16)
{
    EXPECT_EQ(toWide("Grüße"), u"Grüße");
    EXPECT_EQ(toWide("\xF0\x9F\x94\x92"), u"\U0001F512");
    EXPECT_EQ(fromWide(u"\U0001F512"), "\xF0\x9F\x94\x92");
}
