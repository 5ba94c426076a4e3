#pragma once
// The binding to the two cipher engines: the encryption mode, the presence tests, and the
// per-operation object pattern (a new object each operation, kept in the engine's process-wide
// reference, the previous one released; the caller's extra reference is dropped on every exit).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/OperationContext.h"
#include "interfaces/EngineProgress.h"
#include "interfaces/EngineTextInPlace.h"
#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "interfaces/QuardaActiveDLL_TLB.h"
#include "interfaces/QuardaBatch.h"
#include "platform/Com.h"
#include "platform/SecureMemory.h"

namespace quarda {

// The mode the windows last chose (25: the 25-bit engine, 128: the 128-bit engine): set when the
// main window is first shown, by a window before its operation and by engine detection; read
// at the edge into an operation's context (processContext()), never below it.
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

// Whether an engine error is the stop a progress observer asked for (ProgressObserver.h).
inline bool isStoppedByObserver(const EngineError& error) { return error.code() == com::E_ABORT; }

// The new object of each engine, stored in the set (releasing the one before); the returned
// pointer is the caller's extra reference. Raise EngineError when the object cannot be made.
com::ComPtr<engine128::IQuarda128DllVer> CoQuarda128DllVerCreate(const EngineSet& engines);
com::ComPtr<engine25::IQuarda25DllVer> CoQuarda25DllVerCreate(const EngineSet& engines);

// Raises EngineError with the object's own description when hr is negative.
void checkEngineResult(com::HResult hr, com::IUnknown* object);

// The engine of one mode for one operation: created on construction (mode 25: the 25-bit
// engine, any other value: the 128-bit engine) and kept in the context's engine set, extra
// reference dropped on destruction, also when a call raises. Its progress goes to the context's
// observer until then, and its file calls run through the context's runner. Strings are UTF-8
// here and UTF-16 at the engine; passwords are wiped from the conversion buffers after each call.
class ModeEngine {
public:
    explicit ModeEngine(const OperationContext& context);
    // The engine of mode alone: kept in the program's engines, no progress, calls on this thread.
    explicit ModeEngine(int mode);
    ~ModeEngine();
    ModeEngine(const ModeEngine&) = delete;
    ModeEngine& operator=(const ModeEngine&) = delete;

    bool is25Bit() const { return engine25_.get() != nullptr; }

    // replaceOptions (interfaces/ReplaceOptions.h) say how the engine replaces the file; an
    // engine that cannot take them replaces it as it does by itself.
    void encryptFile(std::string_view path, std::string_view password, std::uint32_t replaceOptions = 0);
    void decryptFile(std::string_view path, std::string_view password, std::uint32_t replaceOptions = 0);
    // Reads path (a descriptor's path too) and makes the encrypted version as a new file under
    // result, replacing what is there only with replacing. Raises EngineError where the engine
    // cannot make a result under a name of its own.
    void encryptFileInto(std::string_view path, std::string_view password, const std::string& result, bool replacing);
    bool isEncryptedFile(std::string_view path);
    bool recognizesFile(std::string_view path);
    bool checkPassword(std::string_view path, std::string_view password);
    // The cipher text of the plain text, and the plain text of the cipher text, each in the
    // pages of the text given: an engine that works on text in place (EngineTextInPlace.h) makes
    // no other copy of it, any other gets it through its interface's UTF-16 slots.
    SecretString encryptText(SecretString text, std::string_view password);
    SecretString decryptText(SecretString text, std::string_view password);
    // The plain text of the file written to descriptor fd as it verifies, the file left as it is
    // (IQuardaPlainOutput). Raises EngineError when the engine does not offer it.
    void decryptFileToDescriptor(std::string_view path, std::string_view password, int fd);

private:
    ModeEngine(int mode, const EngineSet& engines, ProgressObserver* progress, platform::BlockingCallRunner* runner);

    // One call on whichever engine is held: both interfaces have the same slots but
    // RecognizesFile, so call is given the engine and its result is checked.
    template <class Call>
    void callEngine(const Call& call);
    // The same for the file calls, which read whole files and derive keys: run by the runner.
    template <class Call>
    void callEngineOnFile(const Call& call);
    // False where the engine cannot take them.
    bool setReplaceOptions(std::uint32_t options, const std::string& resultName = {});
    // The held engine's text calls in place, when it offers them; null otherwise.
    text::IQuardaTextInPlace* textInPlace(com::ComPtr<text::IQuardaTextInPlace>& held);

    com::ComPtr<engine128::IQuarda128DllVer> engine128_;
    com::ComPtr<engine25::IQuarda25DllVer> engine25_;
    // Where the engine reports progress, when it does; told to stop on destruction.
    com::ComPtr<progress::IQuardaProgress> reporting_;
    platform::BlockingCallRunner* runner_;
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
