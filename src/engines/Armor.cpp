#include "engines/Armor.h"

#include <sodium.h>

#include "engines/CipherError.h"

namespace quarda::cipher {

namespace {

constexpr std::size_t kLineLength = 64;

std::string bits(EngineKind kind) { return kind == EngineKind::Bits25 ? "25-BIT" : "128-BIT"; }

// What may stand at either end of a line, and what ends one.
constexpr char kBlanks[] = " \t\r\f\v";
constexpr char kBlanksAndLineEnds[] = " \t\r\f\v\n";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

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
        const std::size_t end = text_.find_first_of("\r\n", at_);
        if (end == std::string_view::npos) {
            line = trimmed(text_.substr(at_));
            done_ = true;
            return true;
        }
        line = trimmed(text_.substr(at_, end - at_));
        at_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
        return true;
    }
    // Where the next line starts.
    const char* position() const { return text_.data() + (done_ ? text_.size() : at_); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool done_ = false;
};

[[noreturn]] void damaged(const std::string& why)
{
    throw CipherError(Failure::Damaged, "The encrypted text is damaged: " + why);
}

}  // namespace

std::string beginLine(EngineKind kind) { return "-----BEGIN PELORA.QUARDA " + bits(kind) + " MESSAGE-----"; }
std::string endLine(EngineKind kind) { return "-----END PELORA.QUARDA " + bits(kind) + " MESSAGE-----"; }

std::string armor(EngineKind kind, const std::vector<std::uint8_t>& message)
{
    std::string body(sodium_base64_encoded_len(message.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(body.data(), body.size(), message.data(), message.size(), sodium_base64_VARIANT_ORIGINAL);
    body.pop_back();  // the terminating zero
    std::string out = beginLine(kind) + "\n";
    for (std::size_t i = 0; i < body.size(); i += kLineLength) out.append(body, i, kLineLength).push_back('\n');
    return out + endLine(kind) + "\n";
}

std::vector<std::uint8_t> dearmor(EngineKind kind, std::string_view text)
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
    // The body is checked line by line, then decoded where it stands, its blanks and line ends
    // skipped: no copy of it is made, and the message takes no more than its characters need.
    const char* bodyStart = lines.position();
    const char* bodyEnd = nullptr;
    std::size_t characters = 0;
    while (!bodyEnd && lines.next(line)) {
        if (line == end) bodyEnd = line.data();
        else if (line.rfind("-----", 0) == 0) damaged("it has an unexpected line \"" + std::string(line) + "\"");
        else if (line.find_first_not_of(kBase64) != std::string_view::npos)
            damaged("it holds characters that do not belong to it");
        else characters += line.size();
    }
    if (!bodyEnd) damaged("its end line \"" + end + "\" is missing");
    const std::size_t span = static_cast<std::size_t>(bodyEnd - bodyStart);
    std::vector<std::uint8_t> message(characters / 4 * 3 + 3);
    std::size_t size = 0;
    const char* stop = nullptr;
    if (sodium_base642bin(message.data(), message.size(), bodyStart, span, kBlanksAndLineEnds, &size, &stop,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        stop != bodyEnd)
        damaged("it holds characters that do not belong to it");
    message.resize(size);
    return message;
}

}  // namespace quarda::cipher
