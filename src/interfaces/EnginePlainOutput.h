#pragma once
// What an engine object may offer beside its engine interface: the plain text of a file written
// to an open descriptor (a pipe, a terminal) instead of a file, so that a file can be read
// without its plain text ever reaching the disk. A caller asks for it with
// QueryInterface(IID_IQuardaPlainOutput); an engine without it answers E_NOINTERFACE, and the
// engine interface's slots stay as they are.
#include <cstdint>
#include <string>

#include "platform/Com.h"
#include "platform/SecureMemory.h"

namespace quarda::output {

// Offered by the engine object. Slots 0..2 are IUnknown.
struct IQuardaPlainOutput : com::IUnknown {
    // Decrypts the file at path and writes its plain text to descriptor fd, in order, and each
    // part only once its chunks' tags have verified: the descriptor never sees a byte that did
    // not. A damaged or cut file fails (as DecryptFile would) after the part before the damage
    // went out. The file is not changed and nothing else is written. Progress goes to the sink
    // set through IQuardaProgress, and stops the call as for DecryptFile.
    virtual com::HResult DecryptFileToDescriptor(const std::u16string& path, const SecretWide& password,
                                                 std::int32_t fd) = 0;  // 3

protected:
    ~IQuardaPlainOutput() = default;
};

inline constexpr com::Guid IID_IQuardaPlainOutput = com::guid("{25D1113E-C895-45C3-95E5-FD685842CE6D}");

}  // namespace quarda::output
