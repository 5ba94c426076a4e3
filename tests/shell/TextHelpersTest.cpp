// Text helpers and the wildcard match, as tables.
#include <gtest/gtest.h>

#include "shell/EnumGlobals.h"

using namespace quarda::shell;

TEST(NextToken, WalksTheMaskList)
{
    const std::string text = "*.txt;*.doc";
    int position = 1;
    EXPECT_EQ(NextToken(text, ";", position), "*.txt");
    EXPECT_EQ(position, 7);
    EXPECT_EQ(NextToken(text, ";", position), "*.doc");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(NextToken(text, ";", position), "");
    EXPECT_EQ(position, -1);
}

TEST(NextToken, OutOfRangePositionsGiveNothing)
{
    struct Case {
        std::string text;
        int position;
        std::string token;
        int after;
    } cases[] = {
        {"a;b", 0, "", 0},    {"a;b", 4, "", 4},   {"a;b", -3, "", -3},    {"a;;b", 3, "", 4},
        {"abc", 2, "bc", -1}, {"a;b", 3, "b", -1}, {"ab--cd", 1, "ab", 4},
    };
    for (auto& c : cases) {
        int position = c.position;
        EXPECT_EQ(NextToken(c.text, c.text.find("--") != std::string::npos ? "--" : ";", position), c.token)
            << c.text << " at " << c.position;
        EXPECT_EQ(position, c.after) << c.text << " at " << c.position;
    }
}

TEST(MatchWildcard, FollowsTheSinglePass)
{
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.txt", "*.txt", true},
        {"a.txq", "*.txt", false},
        {"a.b.txt", "*.txt", false},
        {"README.TXT", "*.txt", true},
        {"", "*", false},
        {"name", "", false},
        {"anything", "*", true},
        {"abc", "ab*", true},
        {"noext", "*.*", false},
        {"has.dot", "*.*", true},
        {"ab", "abc", false},
        {"abc", "a?c", true},
        {"abc", "a?d", false},
        {"abcd", "abc", false},
        {"abc", "abc", true},
        {"abc", "abc**", true},
        {"x.TXT", "X.txt", true},
        {"a", "a*", true},
        {"photo.jpeg", "*.jp?g", true},
        {"data1.csv", "data?.csv", true},
    };
    for (auto& c : cases) EXPECT_EQ(MatchWildcard(c.name, c.mask), c.match) << c.name << " vs " << c.mask;
}

TEST(AppendBackslash, AddsOneSeparator)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", "/"}, {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"/", "/"}};
    for (auto& c : cases) EXPECT_EQ(AppendBackslash(c.in), c.out);
}

TEST(PointInRect, AllEdgesCount)
{
    const Rect r{10, 20, 30, 40};
    struct Case {
        int x, y;
        bool in;
    } cases[] = {{10, 20, true},  {30, 40, true}, {30, 25, true},  {20, 40, true},
                 {31, 25, false}, {9, 25, false}, {20, 41, false}, {20, 19, false}};
    for (auto& c : cases) EXPECT_EQ(PointInRect(r, {c.x, c.y}), c.in) << c.x << "," << c.y;
}
