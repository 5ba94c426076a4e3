// Text in its armor: round trips, what mail and clipboards do to it, and damage.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/Armor.h"
#include "engines/EngineResults.h"
#include "support/CaseName.h"

using namespace quarda;
using namespace quarda::test;

namespace {

// Each engine, through its interface's UTF-16 slots and through its calls in place.
struct TextWay {
    cipher::EngineKind kind;
    TextCalls calls;
    const char* name;
};

class TextTest : public EngineTest, public ::testing::WithParamInterface<TextWay> {
protected:
    cipher::EngineKind kind() const { return GetParam().kind; }
    LoadedEngine& engine() { return through(EngineTest::engine(kind())); }
    LoadedEngine& other(cipher::EngineKind of) { return through(EngineTest::engine(cipher::otherEngine(of))); }

private:
    LoadedEngine& through(LoadedEngine& loaded)
    {
        loaded.useTextCalls(GetParam().calls);
        return loaded;
    }
};

// After a failure: nothing (the slots), or the text as it was given (in place, refused before it
// was worked on); never plain text.
bool nothingOpened(const std::string& back, const std::string& given)
{
    return back.empty() || back == "untouched" || back == given;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

TEST_P(TextTest, RoundTripsAnyText)
{
    const std::string texts[] = {"",
                                 "a",
                                 "Hello, world",
                                 "line one\nline two\r\n\ttabbed  \n",
                                 "Grüße, 世界, emoji 🙂",
                                 "bytes that are not UTF-8: \xff\xfe\xc3",
                                 std::string(200000, 'z'),
                                 patternBytes(std::size_t{1} << 20),
                                 patternBytes((std::size_t{3} << 20) + 17)};
    for (const auto& text : texts) {
        std::string armored, back;
        ASSERT_TRUE(engine().encryptText(text, "pw", armored).ok());
        EXPECT_EQ(armored.rfind(cipher::beginLine(kind()) + "\n", 0), 0u) << armored;
        EXPECT_NE(armored.find(cipher::endLine(kind()) + "\n"), std::string::npos);
        // The plain text is not in the armor. Sixteen bytes, so that the Base64 of a long
        // message never holds them by chance (five now and then did).
        const std::string probe = text.substr(0, 16);
        if (probe.size() >= 5) {
            EXPECT_EQ(armored.find(probe), std::string::npos);
        }
        const Outcome o = engine().decryptText(armored, "pw", back);
        ASSERT_TRUE(o.ok()) << o.description;
        EXPECT_TRUE(back == text);
    }
}

TEST_P(TextTest, SurvivesWhatTransportDoesToIt)
{
    const std::string text = std::string("The meeting moved to Thursday.\nBring the keys.");
    std::string armored;
    ASSERT_TRUE(engine().encryptText(text, "pw", armored).ok());
    struct Case {
        const char* name;
        std::string changed;
    } cases[] = {
        {"CR LF line ends", replaceAll(armored, "\n", "\r\n")},
        {"CR line ends", replaceAll(armored, "\n", "\r")},
        {"blanks at line ends", replaceAll(armored, "\n", "  \t\n")},
        {"form feeds and vertical tabs at line ends", replaceAll(armored, "\n", "\f\v\n")},
        {"indented, as in a quoted mail", "    " + replaceAll(armored, "\n", "\n    ")},
        {"blank lines added", replaceAll(armored, "\n", "\n\n")},
        {"final line end lost", armored.substr(0, armored.size() - 1)},
        {"text around it", "Here it is:\n\n" + armored + "\nRegards\n"},
    };
    for (const auto& c : cases) {
        std::string back;
        const Outcome o = engine().decryptText(c.changed, "pw", back);
        EXPECT_TRUE(o.ok()) << c.name << ": " << o.description;
        EXPECT_EQ(back, text) << c.name;
    }
}

// One encoding of each message: Base64 without its padding, or whose last character carries bits
// the bytes do not have, is damage, so no two armors of one message both open.
TEST_P(TextTest, OnlyPaddedCanonicalBase64Opens)
{
    std::string armored;
    ASSERT_TRUE(engine().encryptText("ten bytes.", "pw", armored).ok());  // 110 bytes: one '=' of padding
    const std::size_t pad = armored.find("=\n");
    ASSERT_NE(pad, std::string::npos) << armored;
    std::string unpadded = armored;
    unpadded.erase(pad, 1);
    std::string loose = armored;  // the last character before the padding, its lowest unused bit set
    const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    loose[pad - 1] = alphabet[(std::string_view(alphabet).find(armored[pad - 1]) | 1)];
    ASSERT_NE(loose, armored);
    for (const auto& [name, text] : {std::pair{"unpadded", unpadded}, std::pair{"not canonical", loose}}) {
        std::string back = "untouched";
        const Outcome o = engine().decryptText(text, "pw", back);
        EXPECT_EQ(o.result, cipher::kDamaged) << name << ": " << o.description;
        EXPECT_TRUE(nothingOpened(back, text)) << name;
    }
}

TEST_P(TextTest, DamageAndMistakesAreToldClearly)
{
    std::string armored, theirs;
    ASSERT_TRUE(engine().encryptText("a secret", "pw", armored).ok());
    ASSERT_TRUE(other(kind()).encryptText("a secret", "pw", theirs).ok());
    const std::size_t body = armored.find('\n') + 1;
    std::string letterChanged = armored;
    letterChanged[body + 60] = letterChanged[body + 60] == 'A' ? 'B' : 'A';  // inside the header MAC
    std::string badCharacter = armored;
    badCharacter[body + 10] = '*';
    std::string blankInside = armored;
    blankInside[body + 10] = ' ';
    std::string zeroInside = armored;
    zeroInside[body + 10] = '\0';
    std::string lineLost = armored;
    const std::size_t second = armored.find('\n', body) + 1;
    lineLost.erase(second, armored.find('\n', second) + 1 - second);
    // The header's line moved down one: the body is still Base64 of the right length.
    std::string firstLinesSwapped = armored;
    const std::size_t third = armored.find('\n', second) + 1;
    firstLinesSwapped.replace(body, third - body,
                              armored.substr(second, third - second) + armored.substr(body, second - body));
    struct Case {
        const char* name;
        std::string text;
        std::string password;
        com::HResult result;
        const char* says;
    } cases[] = {
        {"wrong password", armored, "pW", cipher::kWrongPasswordOrDamaged, "The password is wrong"},
        {"a letter changed", letterChanged, "pw", cipher::kWrongPasswordOrDamaged, "damaged"},
        {"a character that is not Base64", badCharacter, "pw", cipher::kDamaged, "do not belong"},
        {"a blank inside a line", blankInside, "pw", cipher::kDamaged, "do not belong"},
        {"a zero byte inside a line", zeroInside, "pw", cipher::kDamaged, "do not belong"},
        {"a line lost", lineLost, "pw", cipher::kDamaged, "damaged"},
        {"the first two lines swapped", firstLinesSwapped, "pw", cipher::kDamaged, "is damaged"},
        {"end line missing", armored.substr(0, armored.find("-----END")), "pw", cipher::kDamaged, "end line"},
        {"the other engine's text", theirs, "pw", cipher::kOtherEngine, "was encrypted by the"},
        {"plain text", "just some words", "pw", cipher::kNotThisEngine, "is not encrypted text"},
        {"empty", "", "pw", cipher::kNotThisEngine, "is not encrypted text"},
        {"a line of five dashes inside", armored.substr(0, body) + "-----\n" + armored.substr(body), "pw",
         cipher::kDamaged, "unexpected line"},
        {"longer than any encrypted text",
         std::string(cipher::kMaxArmoredTextSize - armored.size() + 1, '\n') + armored, "pw", cipher::kTooLarge,
         "longer than any encrypted text"},
    };
    for (const auto& c : cases) {
        std::string back = "untouched";
        const Outcome o = engine().decryptText(c.text, c.password, back);
        EXPECT_EQ(o.result, c.result) << c.name << ": " << o.description;
        EXPECT_NE(o.description.find(c.says), std::string::npos) << c.name << ": " << o.description;
        EXPECT_TRUE(nothingOpened(back, c.text)) << c.name << ": no plain text on failure";
    }
}

TEST_P(TextTest, TheLargestTextFitsTheReadersCapAfterTransport)
{
    std::string armored;
    const std::string largest = patternBytes(cipher::kMaxTextSize);
    ASSERT_TRUE(engine().encryptText(largest, "pw", armored).ok());
    std::string quoted = "Quoted:\r\n";  // as a mail quotes it: CR LF line ends, indented
    quoted.reserve(armored.size() * 11 / 10);
    for (const char c : armored) c == '\n' ? quoted.append("\r\n    ") : quoted.append(1, c);
    std::string back;
    const Outcome o = engine().decryptText(quoted, "pw", back);
    ASSERT_TRUE(o.ok()) << o.description;
    EXPECT_TRUE(back == largest);

    const Outcome tooLong = engine().encryptText(largest + "!", "pw", armored);
    EXPECT_EQ(tooLong.result, cipher::kTooLarge);
    EXPECT_NE(tooLong.description.find("encrypt the file"), std::string::npos) << tooLong.description;
}

// What one way encrypts, the other decrypts.
TEST_P(TextTest, EitherCallsReadWhatTheOthersWrote)
{
    const std::string text = patternBytes(200000, 4);
    LoadedEngine& loaded = EngineTest::engine(kind());
    std::string armored, back;
    ASSERT_TRUE(engine().encryptText(text, "pw", armored).ok());
    loaded.useTextCalls(GetParam().calls == TextCalls::Slots ? TextCalls::InPlace : TextCalls::Slots);
    const Outcome o = loaded.decryptText(armored, "pw", back);
    ASSERT_TRUE(o.ok()) << o.description;
    EXPECT_TRUE(back == text);
}

INSTANTIATE_TEST_SUITE_P(Ways, TextTest,
                         ::testing::Values(TextWay{cipher::EngineKind::Bits128, TextCalls::Slots, "128 slots"},
                                           TextWay{cipher::EngineKind::Bits128, TextCalls::InPlace, "128 in place"},
                                           TextWay{cipher::EngineKind::Bits25, TextCalls::Slots, "25 slots"},
                                           TextWay{cipher::EngineKind::Bits25, TextCalls::InPlace, "25 in place"}),
                         DescribedBy<&TextWay::name>());

// In place, the text is the caller's: a refusal before it is worked on leaves it exactly as it
// was (so a caller may ask for the password again); damage found in the message after that
// leaves nothing, not a part of the plain text.
using InPlaceTextTest = EachEngine;

TEST_P(InPlaceTextTest, ARefusalLeavesTheTextAsItWasAndDamageLeavesNothing)
{
    engine().useTextCalls(TextCalls::InPlace);
    const std::string text = patternBytes(300000, 6);
    std::string armored, theirs;
    ASSERT_TRUE(engine().encryptText(text, "pw", armored).ok());
    ASSERT_TRUE(other(kind()).encryptText(text, "pw", theirs).ok());
    std::string badCharacter = armored;
    badCharacter[armored.find('\n') + 10] = '*';
    std::string chunkChanged = armored;  // the tenth line is inside the first chunk
    std::size_t line = 0;
    for (int i = 0; i < 10; ++i) line = armored.find('\n', line) + 1;
    chunkChanged[line + 3] = chunkChanged[line + 3] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string text;
        std::string password;
        bool left;  // the text left as it was, or else empty
    } cases[] = {
        {"wrong password", armored, "pW", true},
        {"the other engine's text", theirs, "pw", true},
        {"a character that is not Base64", badCharacter, "pw", true},
        {"plain text", "just some words", "pw", true},
        {"a chunk changed", chunkChanged, "pw", false},
    };
    for (const auto& c : cases) {
        std::string back;
        const Outcome o = engine().decryptText(c.text, c.password, back);
        EXPECT_FALSE(o.ok()) << c.name;
        if (c.left) EXPECT_TRUE(back == c.text) << c.name;
        else EXPECT_TRUE(back.empty()) << c.name << ": " << back.size() << " bytes left";
    }
    std::string tooLong;
    EXPECT_EQ(engine().encryptText(std::string(cipher::kMaxTextSize + 1, 'x'), "pw", tooLong).result,
              cipher::kTooLarge);
    EXPECT_EQ(tooLong.size(), cipher::kMaxTextSize + 1);
}

QUARDA_FOR_EACH_ENGINE(InPlaceTextTest);

}  // namespace
