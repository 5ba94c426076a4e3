#pragma once
// The real engine components of this build, loaded from their shared objects as the program
// loads them, behind one face so that a table of cases can run against both.
#include <cstdint>
#include <string>

#include "interfaces/EngineTextInPlace.h"
#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "interfaces/QuardaActiveDLL_TLB.h"
#include "engines/FileFormat.h"
#include "platform/Com.h"

namespace quarda::test {

struct Outcome {
    com::HResult result = com::S_OK;
    std::string description;  // the object's error description after a failure
    bool ok() const { return com::succeeded(result); }
};

// How a suite calls an engine's text operations: through the engine interface's UTF-16 slots,
// or the calls in place beside it (EngineTextInPlace.h).
enum class TextCalls { Slots, InPlace };

class LoadedEngine {
public:
    explicit LoadedEngine(cipher::EngineKind kind);
    ~LoadedEngine();
    LoadedEngine(const LoadedEngine&) = delete;
    LoadedEngine& operator=(const LoadedEngine&) = delete;

    cipher::EngineKind kind() const { return kind_; }
    std::string label() const { return kind_ == cipher::EngineKind::Bits25 ? "25" : "128"; }
    static std::string componentPath(cipher::EngineKind kind);

    Outcome encryptFile(const std::string& path, const std::string& password);
    Outcome decryptFile(const std::string& path, const std::string& password);
    Outcome isEncryptedFile(const std::string& path, bool& answer);
    Outcome recognizesFile(const std::string& path, bool& answer);
    Outcome checkPassword(const std::string& path, const std::string& password, bool& answer);
    // Through the calls last chosen with useTextCalls (the slots at first). In place, out is what
    // the text became, also after a failure.
    Outcome encryptText(const std::string& text, const std::string& password, std::string& out);
    Outcome decryptText(const std::string& text, const std::string& password, std::string& out);
    void useTextCalls(TextCalls calls) { textCalls_ = calls; }

    // Either interface, as the object's IUnknown.
    com::IUnknown* object() const;

private:
    Outcome outcome(com::HResult hr) const;
    text::IQuardaTextInPlace* textInPlace();

    cipher::EngineKind kind_;
    TextCalls textCalls_ = TextCalls::Slots;
    void* module_ = nullptr;
    com::ComPtr<engine128::IQuarda128DllVer> e128_;
    com::ComPtr<engine25::IQuarda25DllVer> e25_;
    com::ComPtr<text::IQuardaTextInPlace> inPlace_;
};

// The exported factory of a component, resolved from its shared object.
com::HResult createFromComponent(const std::string& file, const com::Guid& clsid, const com::Guid& iid, void** object);

}  // namespace quarda::test
