#pragma once
// The text form of an encrypted message: a begin line naming the engine, the binary message in
// Base64 lines of 64 characters, an end line. Reading forgives what clipboards and mail do to
// text: changed line endings, blanks at either end of a line, blank lines, text around it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/FileFormat.h"

namespace quarda::cipher {

std::string beginLine(EngineKind kind);  // "-----BEGIN PELORA.QUARDA 128-BIT MESSAGE-----"
std::string endLine(EngineKind kind);

std::string armor(EngineKind kind, const std::vector<std::uint8_t>& message);

// The binary message; throws CipherError (NotThisEngine, OtherEngine, Damaged).
std::vector<std::uint8_t> dearmor(EngineKind kind, std::string_view text);

}  // namespace quarda::cipher
