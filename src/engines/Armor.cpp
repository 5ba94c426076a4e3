#include "engines/Armor.h"

#include <array>
#include <cstring>

#include "engines/CipherError.h"

namespace quarda::cipher {

namespace {

constexpr std::size_t kLineLength = 64;

std::string bits(EngineKind kind) { return kind == EngineKind::Bits25 ? "25-BIT" : "128-BIT"; }

// What may stand at either end of a line, and what ends one.
constexpr char kBlanks[] = " \t\r\f\v";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// The value of each character of the alphabet; kSkipped for blanks and line ends, kStop for
// anything else ('=' included).
constexpr std::uint8_t kSkipped = 0xFE;
constexpr std::uint8_t kStop = 0xFF;
constexpr std::array<std::uint8_t, 256> kValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kStop);
    for (std::uint8_t i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64[i])] = i;
    for (const char c : std::string_view(" \t\r\f\v\n")) values[static_cast<unsigned char>(c)] = kSkipped;
    return values;
}();

bool skipped(char c) { return kValues[static_cast<unsigned char>(c)] == kSkipped; }

// Whether a trimmed line holds only the alphabet and '='.
bool allBase64(std::string_view line)
{
    for (const char c : line)
        if (kValues[static_cast<unsigned char>(c)] >= 64 && c != '=') return false;
    return true;
}

// Decodes the Base64 in [from, to), blanks and line ends skipped, handing each byte to put
// (which answers false to be given no more). True when it is padded as the writer pads it and
// its last character carries no bits beyond the bytes: the one encoding of each message.
template <class Put>
bool decodeBase64(const char* from, const char* to, Put&& put)
{
    std::uint32_t pending = 0;
    unsigned pendingBits = 0;
    const char* p = from;
    for (; p != to; ++p) {
        const std::uint8_t value = kValues[static_cast<unsigned char>(*p)];
        if (value == kSkipped) continue;
        if (value == kStop) break;
        pending = (pending << 6) | value;
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            if (!put(static_cast<std::uint8_t>(pending >> pendingBits))) return true;
            pending &= (1u << pendingBits) - 1;
        }
    }
    if (pendingBits > 4 || pending != 0) return false;
    for (unsigned padding = pendingBits / 2; padding > 0; ++p) {
        if (p == to) return false;
        if (*p == '=') --padding;
        else if (!skipped(*p)) return false;
    }
    for (; p != to; ++p)
        if (!skipped(*p)) return false;
    return true;
}

std::string_view trimmed(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
}

// The lines of a text one at a time, split at LF, CR LF or a lone CR, without a copy.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line, trimmed; false after the last one.
    bool next(std::string_view& line)
    {
        if (done_) return false;
        // Not find_first_of, which asks the set about each character in turn.
        std::size_t end = at_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        if (end == text_.size()) {
            line = trimmed(text_.substr(at_));
            done_ = true;
            return true;
        }
        line = trimmed(text_.substr(at_, end - at_));
        at_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
        return true;
    }
    // Where the next line starts.
    std::size_t position() const { return done_ ? text_.size() : at_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool done_ = false;
};

[[noreturn]] void damaged(const std::string& why)
{
    throw CipherError(Failure::Damaged, "The encrypted text is damaged: " + why);
}

char* put(char* out, const std::string& line)
{
    std::memcpy(out, line.data(), line.size());
    out[line.size()] = '\n';
    return out + line.size() + 1;
}

}  // namespace

std::string beginLine(EngineKind kind) { return "-----BEGIN PELORA.QUARDA " + bits(kind) + " MESSAGE-----"; }
std::string endLine(EngineKind kind) { return "-----END PELORA.QUARDA " + bits(kind) + " MESSAGE-----"; }

std::size_t armoredSize(EngineKind kind, std::size_t messageSize)
{
    const std::size_t characters = (messageSize + 2) / 3 * 4;
    const std::size_t lines = (characters + kLineLength - 1) / kLineLength;
    return beginLine(kind).size() + 1 + characters + lines + endLine(kind).size() + 1;
}

void armorInPlace(EngineKind kind, char* buffer, std::size_t messageSize)
{
    const std::size_t total = armoredSize(kind, messageSize);
    const auto* message = reinterpret_cast<const std::uint8_t*>(buffer + total - messageSize);
    char* out = put(buffer, beginLine(kind));
    std::size_t column = 0;
    for (std::size_t i = 0; i < messageSize; i += 3) {
        // Each group is read whole before its characters are written: they may land on it.
        const std::size_t n = std::min<std::size_t>(3, messageSize - i);
        const std::uint32_t group = (std::uint32_t{message[i]} << 16) |
                                    (n > 1 ? std::uint32_t{message[i + 1]} << 8 : 0) | (n > 2 ? message[i + 2] : 0);
        const char quad[4] = {kBase64[group >> 18], kBase64[(group >> 12) & 63],
                              n > 1 ? kBase64[(group >> 6) & 63] : '=', n > 2 ? kBase64[group & 63] : '='};
        for (const char c : quad) {
            *out++ = c;
            if (++column == kLineLength) {
                *out++ = '\n';
                column = 0;
            }
        }
    }
    if (column > 0) *out++ = '\n';
    put(out, endLine(kind));
}

ArmorBody findArmorBody(EngineKind kind, std::string_view text)
{
    if (text.size() > kMaxArmoredTextSize)
        throw CipherError(Failure::TooLarge, "The text is longer than any encrypted text (at most " +
                                                 std::to_string(kMaxArmoredTextSize >> 20) + " MiB)");
    const std::string begin = beginLine(kind);
    const std::string end = endLine(kind);
    const std::string theirs = beginLine(otherEngine(kind));
    LineReader lines(text);
    std::string_view line;
    bool found = false;
    bool theirsFound = false;
    while (!found && lines.next(line)) {
        found = line == begin;
        theirsFound = theirsFound || line == theirs;
    }
    if (!found) {
        if (theirsFound)
            throw CipherError(Failure::OtherEngine, "The text was encrypted by the " + engineLabel(otherEngine(kind)) +
                                                        ", not by the " + engineLabel(kind));
        throw CipherError(Failure::NotThisEngine, "The text is not encrypted text of the " + engineLabel(kind) +
                                                      ": its line \"" + begin + "\" is missing");
    }
    ArmorBody body;
    body.begin = lines.position();
    bool ended = false;
    while (!ended && lines.next(line)) {
        if (line == end) {
            body.end = static_cast<std::size_t>(line.data() - text.data());
            ended = true;
        } else if (line.rfind("-----", 0) == 0) {
            damaged("it has an unexpected line \"" + std::string(line) + "\"");
        } else if (!allBase64(line)) {
            damaged("it holds characters that do not belong to it");
        }
    }
    if (!ended) damaged("its end line \"" + end + "\" is missing");
    const bool canonical = decodeBase64(text.data() + body.begin, text.data() + body.end, [&body](std::uint8_t) {
        ++body.messageSize;
        return true;
    });
    if (!canonical) damaged("it holds characters that do not belong to it");
    return body;
}

std::size_t decodeArmorPrefix(std::string_view text, const ArmorBody& body, std::uint8_t* out, std::size_t size)
{
    std::size_t got = 0;
    if (size == 0) return 0;
    decodeBase64(text.data() + body.begin, text.data() + body.end, [&](std::uint8_t byte) {
        out[got++] = byte;
        return got < size;
    });
    return got;
}

void decodeArmorInPlace(char* text, const ArmorBody& body)
{
    // The body starts after its begin line, and four characters make three bytes: the byte
    // written is always behind the character read.
    auto* out = reinterpret_cast<std::uint8_t*>(text);
    decodeBase64(text + body.begin, text + body.end, [&out](std::uint8_t byte) {
        *out++ = byte;
        return true;
    });
}

std::string armor(EngineKind kind, std::span<const std::uint8_t> message)
{
    std::string text(armoredSize(kind, message.size()), '\0');
    if (!message.empty()) std::memcpy(text.data() + text.size() - message.size(), message.data(), message.size());
    armorInPlace(kind, text.data(), message.size());
    return text;
}

std::vector<std::uint8_t> dearmor(EngineKind kind, std::string_view text)
{
    const ArmorBody body = findArmorBody(kind, text);
    std::vector<std::uint8_t> message(body.messageSize);
    decodeArmorPrefix(text, body, message.data(), message.size());
    return message;
}

}  // namespace quarda::cipher
