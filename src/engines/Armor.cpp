#include "engines/Armor.h"

#include <sodium.h>

#include "engines/CipherError.h"

namespace quarda::cipher {

namespace {

constexpr std::size_t kLineLength = 64;

std::string bits(EngineKind kind) { return kind == EngineKind::Bits25 ? "25-BIT" : "128-BIT"; }

std::string_view trimmed(std::string_view line)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return line;
}

// Lines split at LF, CR LF or a lone CR.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(trimmed(text.substr(start, i - start)));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(trimmed(text.substr(start)));
    return lines;
}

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
    const auto lines = linesOf(text);
    const std::string begin = beginLine(kind);
    const std::string end = endLine(kind);
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != begin) ++i;
    if (i == lines.size()) {
        for (const auto line : lines)
            if (line == beginLine(otherEngine(kind)))
                throw CipherError(Failure::OtherEngine, "The text was encrypted by the " +
                                                            engineLabel(otherEngine(kind)) + ", not by the " +
                                                            engineLabel(kind));
        throw CipherError(Failure::NotThisEngine,
                          "The text is not encrypted text of the " + engineLabel(kind) +
                              ": its line \"" + begin + "\" is missing");
    }
    std::string body;
    for (++i; i < lines.size() && lines[i] != end; ++i) {
        if (lines[i].rfind("-----", 0) == 0) damaged("it has an unexpected line \"" + std::string(lines[i]) + "\"");
        body += lines[i];
    }
    if (i == lines.size()) damaged("its end line \"" + end + "\" is missing");
    std::vector<std::uint8_t> message(body.size() / 4 * 3 + 3);
    std::size_t size = 0;
    const char* stop = nullptr;
    if (sodium_base642bin(message.data(), message.size(), body.data(), body.size(), nullptr, &size, &stop,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        stop != body.data() + body.size())
        damaged("it holds characters that do not belong to it");
    message.resize(size);
    return message;
}

}  // namespace quarda::cipher
