#pragma once
// The text form of an encrypted message: a begin line naming the engine, the binary message in
// Base64 lines of 64 characters, an end line. Reading forgives what clipboards and mail do to
// text: changed line endings, blanks at either end of a line, blank lines, text around it.
//
// Both ways work where the text stands: the armor is written over the message it encodes and
// the message decoded over its armor, so a text never needs a second buffer of its size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engines/FileFormat.h"
#include "interfaces/TextLimits.h"

namespace quarda::cipher {

// The largest text the engines encrypt as text, and the longest armored text they read: the
// text goes whole through the clipboard and into a text view, where tens of megabytes are
// already more than a person reads. The armor of the largest text (about 43 MiB) fits the
// reader's cap with room for changed line ends, indentation and text around it.
inline constexpr std::size_t kMaxTextSize = text::kMaxPlainTextSize;
inline constexpr std::size_t kMaxArmoredTextSize = text::kMaxArmoredTextSize;

std::string beginLine(EngineKind kind);  // "-----BEGIN PELORA.QUARDA 128-BIT MESSAGE-----"
std::string endLine(EngineKind kind);

// The length of the armor of a message of messageSize bytes.
std::size_t armoredSize(EngineKind kind, std::size_t messageSize);

// Writes the armor of the message that fills the last messageSize bytes of buffer, which holds
// armoredSize(kind, messageSize) bytes, over the whole buffer from its start. The text written
// never overtakes the message bytes still to be read, as it is longer than they are.
void armorInPlace(EngineKind kind, char* buffer, std::size_t messageSize);

// Where the Base64 body of this engine's armor stands in a text, and the size of the message it
// holds: the text is checked line by line and the Base64 whole (padded and canonical, so no two
// armors of one message both read) without changing it. Throws CipherError (TooLarge,
// NotThisEngine, OtherEngine, Damaged).
struct ArmorBody {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t messageSize = 0;
};
ArmorBody findArmorBody(EngineKind kind, std::string_view text);

// The first bytes of the body's message, at most size of them, into out; the text is left as it
// is. Answers how many there were.
std::size_t decodeArmorPrefix(std::string_view text, const ArmorBody& body, std::uint8_t* out, std::size_t size);

// Decodes the body that findArmorBody found in text over the text itself, from its start: the
// message's bytes never overtake the characters still to be read. Afterwards text starts with
// body.messageSize bytes of the message; what follows them is left over from the armor.
void decodeArmorInPlace(char* text, const ArmorBody& body);

// The same for a message and a text held apart, each copied once: for the vectors and tools,
// where memory does not count.
std::string armor(EngineKind kind, std::span<const std::uint8_t> message);
std::vector<std::uint8_t> dearmor(EngineKind kind, std::string_view text);

}  // namespace quarda::cipher
