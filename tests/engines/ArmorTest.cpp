// The armor written and read where the text stands, against libsodium's Base64 as the reference:
// the same lines for every length, and the same bodies accepted and refused.
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sodium.h>

#include "engines/Armor.h"
#include "engines/CipherError.h"

using namespace quarda::cipher;

namespace {

std::string sodiumBase64(const std::string& bytes)
{
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

// The armor as its lines are meant to be: the begin line, the Base64 in lines of 64, the end line.
std::string expectedArmor(EngineKind kind, const std::string& message)
{
    const std::string body = sodiumBase64(message);
    std::string out = beginLine(kind) + "\n";
    for (std::size_t i = 0; i < body.size(); i += 64) out += body.substr(i, 64) + "\n";
    return out + endLine(kind) + "\n";
}

std::string armoredInPlace(EngineKind kind, const std::string& message)
{
    std::string buffer(armoredSize(kind, message.size()), '\0');
    std::memcpy(buffer.data() + buffer.size() - message.size(), message.data(), message.size());
    armorInPlace(kind, buffer.data(), message.size());
    return buffer;
}

std::string message(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) ^ (i >> 8));
    return bytes;
}

// Every length up to a few lines (each remainder of 3 against each place in a line), then
// lengths of the largest text's size.
TEST(ArmorTest, WritesTheSameLinesAsTheReferenceForEveryLength)
{
    for (const EngineKind kind : {EngineKind::Bits128, EngineKind::Bits25}) {
        for (std::size_t size = 0; size < 400; ++size) {
            const std::string bytes = message(size);
            const std::string armored = armoredInPlace(kind, bytes);
            ASSERT_EQ(armored, expectedArmor(kind, bytes)) << "size " << size;
            ASSERT_EQ(armored.size(), armoredSize(kind, size));
        }
    }
    for (const std::size_t size : {kMaxTextSize / 2 * 3 / 4, kMaxTextSize + 4096 + 1}) {
        const std::string bytes = message(size);
        EXPECT_TRUE(armoredInPlace(EngineKind::Bits128, bytes) == expectedArmor(EngineKind::Bits128, bytes))
            << "size " << size;
    }
}

TEST(ArmorTest, ReadsBackWhereItStandsAndApart)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{47}, std::size_t{48},
                                   std::size_t{49}, std::size_t{100000}}) {
        const std::string bytes = message(size);
        std::string text = "words before\r\n" + armoredInPlace(EngineKind::Bits25, bytes) + "and after\n";
        const ArmorBody body = findArmorBody(EngineKind::Bits25, text);
        ASSERT_EQ(body.messageSize, size);
        std::uint8_t prefix[20] = {};
        const std::size_t got = decodeArmorPrefix(text, body, prefix, sizeof prefix);
        ASSERT_EQ(got, std::min(size, sizeof prefix));
        EXPECT_EQ(std::memcmp(prefix, bytes.data(), got), 0);
        decodeArmorInPlace(text.data(), body);
        EXPECT_TRUE(text.compare(0, size, bytes) == 0) << "size " << size;
    }
}

// Bodies of the alphabet, '=' and blanks in random places, each line trimmed as a reader finds it:
// accepted exactly when libsodium reads them whole (padding as written, no bits left over,
// blanks and line ends skipped), and then to the same bytes.
TEST(ArmorTest, AcceptsExactlyTheBase64TheReferenceAccepts)
{
    std::mt19937 random(2024);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* const ignored = " \t\r\f\v\n";
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string body;
        const std::string bytes = message(random() % 20);
        std::string base64 = sodiumBase64(bytes);
        // Mostly small changes to a real encoding, so both verdicts come up often.
        switch (random() % 5) {
        case 0: break;
        case 1:
            if (!base64.empty()) base64.erase(random() % base64.size(), 1);
            break;
        case 2: base64.insert(random() % (base64.size() + 1), 1, '='); break;
        case 3:
            if (!base64.empty()) base64[random() % base64.size()] = alphabet[random() % alphabet.size()];
            break;
        default: base64.insert(random() % (base64.size() + 1), 1, alphabet[random() % alphabet.size()]); break;
        }
        for (const char c : base64) {
            body += c;
            if (random() % 7 == 0) {
                if (random() % 3 == 0) body += " \t";
                body += random() % 2 ? "\n" : "\r\n";
            }
        }
        body += "\n";
        const std::string text = beginLine(EngineKind::Bits128) + "\n" + body + endLine(EngineKind::Bits128) + "\n";

        std::string reference(body.size(), '\0');
        std::size_t referenceSize = 0;
        const char* end = nullptr;
        const bool referenceReads = sodium_base642bin(reinterpret_cast<unsigned char*>(reference.data()),
                                                      reference.size(), body.data(), body.size(), ignored,
                                                      &referenceSize, &end, sodium_base64_VARIANT_ORIGINAL) == 0 &&
                                    end == body.data() + body.size();
        try {
            const auto read = dearmor(EngineKind::Bits128, text);
            ASSERT_TRUE(referenceReads) << "accepted what the reference refuses: " << body;
            ASSERT_EQ(std::string(read.begin(), read.end()), reference.substr(0, referenceSize)) << body;
            ++accepted;
        } catch (const CipherError& e) {
            ASSERT_FALSE(referenceReads) << "refused what the reference reads: " << body << " (" << e.what() << ")";
            ASSERT_EQ(e.failure(), Failure::Damaged);
        }
    }
    EXPECT_GT(accepted, 2000);
    EXPECT_LT(accepted, 18000);
}

}  // namespace
