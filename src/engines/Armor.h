#pragma once
// The text form of an encrypted message: a begin line naming the engine, the binary message in
// Base64 lines of 64 characters, an end line. Reading forgives what clipboards and mail do to
// text: changed line endings, blanks at either end of a line, blank lines, text around it.
#include <cstdint>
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

std::string armor(EngineKind kind, const std::vector<std::uint8_t>& message);

// The binary message, read in one pass; throws CipherError (NotThisEngine, OtherEngine, Damaged).
std::vector<std::uint8_t> dearmor(EngineKind kind, std::string_view text);

}  // namespace quarda::cipher
