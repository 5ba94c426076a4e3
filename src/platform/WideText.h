#pragma once
// Text crosses the engine, shell and drag-and-drop boundaries as UTF-16; inside the program it is
// UTF-8 in std::string. File names on Linux are byte strings that need not be valid UTF-8, so a
// byte that does not start a valid sequence is carried as a lone low surrogate U+DC80..U+DCFF and
// restored on the way back: every byte string survives the round trip unchanged.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SecureMemory.h"

namespace quarda {

// A UTF-8 text never takes more UTF-16 units than bytes, so the string reserved up front never
// moves while it is written (no copy of a secret is left in a buffer it outgrew).
template <class Wide = std::u16string>
Wide toWide(std::string_view bytes, std::size_t minimumCapacity = 0)
{
    Wide out;
    out.reserve(bytes.size() > minimumCapacity ? bytes.size() : minimumCapacity);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    auto escape = [&](unsigned char b) { out.push_back(static_cast<char16_t>(0xDC00 + b)); };
    auto cont = [&](std::size_t k) { return k < n && (p[k] & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F)));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
            const char32_t c = ((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) {  // overlong or an encoded surrogate
                escape(b);
                ++i;
                continue;
            }
            out.push_back(static_cast<char16_t>(c));
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            const char32_t c = ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) |
                               (p[i + 3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF) {
                escape(b);
                ++i;
                continue;
            }
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
            i += 4;
        } else {
            escape(b);
            ++i;
        }
    }
    return out;
}

// Appends the UTF-8 form of wide to out, anything with push_back(char).
template <class Out>
void appendUtf8(std::u16string_view wide, Out& out)
{
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            out.push_back(static_cast<char>(c - 0xDC00));  // an escaped raw byte
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // any other lone surrogate has no byte form
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

// How many bytes the UTF-8 form of wide takes, so that it can be reserved up front: a buffer
// that grows while it is written leaves copies of its text behind, unwiped.
inline std::size_t utf8Size(std::u16string_view wide)
{
    struct Counter {
        std::size_t size = 0;
        void push_back(char) { ++size; }
    } counter;
    appendUtf8(wide, counter);
    return counter.size;
}

// A password or a text for the engine interface, on secret pages.
inline SecretWide secretWide(std::string_view bytes) { return toWide<SecretWide>(bytes, kSecretWideMinimum); }

inline std::string fromWide(std::u16string_view wide)
{
    std::string out;
    out.reserve(utf8Size(wide));
    appendUtf8(wide, out);
    return out;
}

}  // namespace quarda
