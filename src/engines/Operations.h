#pragma once
// What an engine does, in plain C++: every failure is a CipherError whose text a person can
// act on. Paths are byte strings; subjects in messages are the paths as the caller gave them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/ByteStream.h"
#include "engines/FileFormat.h"
#include "engines/KeySchedule.h"
#include "platform/SecureMemory.h"
#include "engines/ProgressReport.h"

namespace quarda::cipher {

// Header and payload of one message under the header given: its engine, version, salts and cost
// (vectors fix them all); its MAC is made here.
void writeMessage(const Header& header, std::string_view password, ByteSource& in, ByteSink& out);
// The headerless form: salt, key commitment, then the payload, at the fixed headerless cost.
void writeHeaderlessMessage(EngineKind kind, std::string_view password, const std::array<std::uint8_t, kSaltSize>& salt,
                            ByteSource& in, ByteSink& out);

// Reads either form (the headerless one only when allowed) into out.
void readMessage(EngineKind kind, std::string_view password, ByteSource& in, ByteSink& out, const std::string& subject,
                 bool allowHeaderless);

// Whether the first bytes of a file claim it for this engine (the headerless form never does).
bool claimsFile(EngineKind kind, std::span<const std::uint8_t> prefix);

// The new version is in place and flushed when these return, its folder too, unless the replace
// options (interfaces/ReplaceOptions.h) leave either flush to the caller. A progress hook that
// answers false stops the operation with OperationStopped, the file left as it was.
// With a result name, path is only read and the new version is made under that name instead.
void encryptFileInPlace(EngineKind kind, const std::string& path, std::string_view password,
                        const ProgressHook& progress = {}, std::uint32_t replaceOptions = 0,
                        const std::string& resultName = {});
void decryptFileInPlace(EngineKind kind, const std::string& path, std::string_view password,
                        const ProgressHook& progress = {}, std::uint32_t replaceOptions = 0,
                        const std::string& resultName = {});
bool fileIsOurs(EngineKind kind, const std::string& path);
// False for a wrong password and for a file this engine cannot read; raises only when the
// file itself cannot be read.
bool passwordOpensFile(EngineKind kind, const std::string& path, std::string_view password);

// Text is worked on where it stands, on its own secret pages: the plain text becomes its armored
// message, the armored message its plain text, with no second buffer of the text's size (the
// pages grow and shrink without a copy). A refusal before the text is changed (too long, not
// this engine's text, damaged armor, a wrong password) leaves it as it was; a failure after that
// (damage found in its chunks) leaves it empty.
void encryptTextInPlace(EngineKind kind, SecretString& text, std::string_view password);
void decryptTextInPlace(EngineKind kind, SecretString& text, std::string_view password);

}  // namespace quarda::cipher
