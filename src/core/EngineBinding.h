#pragma once
// The binding to the two cipher engines: the encryption mode, the presence tests, and the
// per-operation object pattern (a new object each operation, kept in the engine's process-wide
// reference, the previous one released; the caller's extra reference is dropped on every exit).
#include <stdexcept>
#include <string>
#include <string_view>

#include "interfaces/QuardaBatch.h"
#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "interfaces/QuardaActiveDLL_TLB.h"
#include "platform/Com.h"

namespace quarda {

// 25 selects the 25-bit engine; 128 (and, where an operation says so, any other value) the
// 128-bit engine. Set by the windows before each operation; nothing resets it.
extern int EncryptionMode;

// The engine objects created last; released when the program ends.
extern com::ComPtr<engine128::IQuarda128DllVer> Engine128;
extern com::ComPtr<engine25::IQuarda25DllVer> Engine25;

// True when the engine's component file is in the system directory. Nothing is loaded.
bool Is128BitEngineInstalled();
bool Is25BitEngineInstalled();

// A failing engine call or an engine that cannot be created. The text is the engine's own
// description of the failure, or the creation failure's.
class EngineError : public std::runtime_error {
public:
    EngineError(com::HResult code, const std::string& message) : std::runtime_error(message), code_(code) {}
    com::HResult code() const { return code_; }

private:
    com::HResult code_;
};

// The new object of each engine, stored in Engine128/Engine25; the returned pointer is the
// caller's extra reference. Raise EngineError when the object cannot be made.
com::ComPtr<engine128::IQuarda128DllVer> CoQuarda128DllVerCreate();
com::ComPtr<engine25::IQuarda25DllVer> CoQuarda25DllVerCreate();

// Raises EngineError with the object's own description when hr is negative.
void checkEngineResult(com::HResult hr, com::IUnknown* object);

// The engine of one mode for one operation: created on construction (mode 25: the 25-bit
// engine, any other value: the 128-bit engine), extra reference dropped on destruction, also
// when a call raises. Strings are UTF-8 here and UTF-16 at the engine; passwords are wiped from
// the conversion buffers after each call.
class ModeEngine {
public:
    explicit ModeEngine(int mode);
    ModeEngine(const ModeEngine&) = delete;
    ModeEngine& operator=(const ModeEngine&) = delete;

    bool is25Bit() const { return engine25_.get() != nullptr; }

    void encryptFile(std::string_view path, std::string_view password);
    void decryptFile(std::string_view path, std::string_view password);
    bool isEncryptedFile(std::string_view path);
    bool recognizesFile(std::string_view path);
    bool checkPassword(std::string_view path, std::string_view password);
    std::string encryptText(std::string_view text, std::string_view password);
    std::string decryptText(std::string_view text, std::string_view password);

private:
    com::ComPtr<engine128::IQuarda128DllVer> engine128_;
    com::ComPtr<engine25::IQuarda25DllVer> engine25_;
};

// While it lives, the file calls under password on the engine of mode share their password
// derivations: files encrypted are written under one derivation, files decrypted are derived
// once per derivation salt. An engine that cannot, or is not installed, derives for each call.
class EngineBatch {
public:
    EngineBatch(int mode, std::string_view password);
    ~EngineBatch();
    EngineBatch(const EngineBatch&) = delete;
    EngineBatch& operator=(const EngineBatch&) = delete;

private:
    com::ComPtr<batch::IQuardaBatch> batch_;
};

}  // namespace quarda
