#pragma once
// The file operations: encryption, decryption, conversion, engine detection, file-state check.
// Each checks before anything changes on disk and reports refusals through the installed
// dialogs, returning false; engine and registry errors are raised (EngineError, RegistryError).
#include <cstdint>
#include <string>
#include <string_view>

namespace quarda {

inline constexpr char kExtension128[] = ".Quarda128";
inline constexpr char kExtension25[] = ".Quarda25";

// Remove mode of decryption: keep the encrypted version (plain file from a copy) or consume it.
inline constexpr std::uint8_t kKeepEncrypted = 0;
inline constexpr std::uint8_t kDeleteEncrypted = 1;

bool imEncryptFile(const std::string& path, const std::string& password, const std::string& verify);
bool imDecryptFile(const std::string& path, const std::string& password, std::uint8_t removeMode, bool checkPassword);
std::string imRemoveQuardaExtension(const std::string& name, std::uint8_t removeMode);
bool imIs25BitFile(const std::string& path);
bool imIs128BitFile(const std::string& path);
bool imConvertFile(const std::string& path, const std::string& password);

// The conversion's checks before any work (both engines installed, a ".Quarda128" name): shows
// the refusal and answers false when one fails.
bool exportChecksPass(const std::string& path);

// Whether a file under a 128-bit name was opened by the 25-bit engine (mode): it never had
// 128-bit protection, and its owner is told so rather than left to trust the name.
bool weakEngineUnderStrongName(const std::string& path, int mode);

// Engine detection: sets EncryptionMode and answers true when an engine recognises the file.
bool detectFileEngine(const std::string& path);

// The file-state check: asks the engine of the current mode and returns the answer's text.
std::string checkFileState(const std::string& path);

}  // namespace quarda
