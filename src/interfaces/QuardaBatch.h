#pragma once
// What an engine object may offer beside its engine interface: one password derivation for a
// batch of files. A caller asks for it with QueryInterface(IID_IQuardaBatch); an engine without
// it answers E_NOINTERFACE and every call derives on its own, as before. The engine interface's
// slots stay as they are.
#include <string>

#include "platform/Com.h"
#include "platform/SecureMemory.h"

namespace quarda::batch {

// Offered by the engine object. Slots 0..2 are IUnknown.
struct IQuardaBatch : com::IUnknown {
    // From here until EndBatch, the EncryptFile, DecryptFile and CheckPassword calls under this
    // password, on any object of this engine, share their password derivations: the files
    // encrypted are written under one derivation, each with keys of its own, and each
    // derivation salt met in files read is derived once. Calls under another password work as
    // before. A batch begun ends the one before it.
    virtual com::HResult BeginBatch(const SecretWide& password) = 0;  // 3
    // Ends the batch and wipes what it derived.
    virtual com::HResult EndBatch() = 0;  // 4

protected:
    ~IQuardaBatch() = default;
};

inline constexpr com::Guid IID_IQuardaBatch = com::guid("{6C0D3B9E-2F47-4E1A-9B85-3D7A1C64E0F2}");

}  // namespace quarda::batch
