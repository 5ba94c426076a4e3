#pragma once
// The file operations: encryption, decryption, conversion, engine detection, file-state check.
// Each works in the mode and with the engines of its context, checks before anything changes on
// disk and reports refusals to the context's asker, returning false; engine and registry errors
// are raised (EngineError, RegistryError).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/OperationContext.h"

namespace quarda {

inline constexpr char kExtension128[] = ".Quarda128";
inline constexpr char kExtension25[] = ".Quarda25";

// Remove mode of decryption: keep the encrypted version (plain file from a copy) or consume it.
enum class RemoveMode : std::uint8_t { KeepEncrypted = 0, DeleteEncrypted = 1 };

bool imEncryptFile(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify);
bool imDecryptFile(const OperationContext& context, const std::string& path, std::string_view password,
                   RemoveMode removeMode, bool checkPassword);
// What the command line adds: the encrypted file made under target, the plain one kept or not
// (imEncryptFile is this with the name the mode gives, not kept); the plain file made under
// target (imDecryptFile's checks and steps, another name); the plain text written to an open
// descriptor as it verifies, no file made or changed.
bool encryptFileTo(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify, const std::string& target, bool keepPlain);
bool decryptFileTo(const OperationContext& context, const std::string& path, std::string_view password,
                   RemoveMode removeMode, const std::string& target);
bool decryptFileToDescriptor(const OperationContext& context, const std::string& path, std::string_view password,
                             int fd);
// Each asks the engine of its kind, whatever the context's mode.
bool imIs25BitFile(const OperationContext& context, const std::string& path);
bool imIs128BitFile(const OperationContext& context, const std::string& path);
// Decrypts a copy with the 128-bit engine and encrypts it with the 25-bit one, whatever the
// context's mode.
bool imConvertFile(const OperationContext& context, const std::string& path, std::string_view password);

// The conversion's checks before any work (both engines installed, a ".Quarda128" name): shows
// the refusal and answers false when one fails.
bool exportChecksPass(platform::Dialogs& asker, const std::string& path);

// Whether a file under a 128-bit name was opened by the 25-bit engine (mode): it never had
// 128-bit protection, and its owner is told so rather than left to trust the name.
bool weakEngineUnderStrongName(const std::string& path, int mode);

// Engine detection: the mode of the engine that recognises the file, none when neither does.
std::optional<int> detectFileEngine(const OperationContext& context, const std::string& path);

// The file-state check: asks the engine of the context's mode and returns the answer's text.
std::string checkFileState(const OperationContext& context, const std::string& path);

}  // namespace quarda
