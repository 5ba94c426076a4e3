#pragma once
// What an engine object may offer beside its engine interface: how far a file operation has
// come, and a way to stop it. A caller asks for it with QueryInterface(IID_IQuardaProgress); an
// engine without it answers E_NOINTERFACE and works exactly as before, and the engine
// interface's slots stay as they are.
#include <cstdint>

#include "platform/Com.h"

namespace quarda::progress {

// Implemented by the caller. Slots 0..2 are IUnknown.
struct IQuardaProgressSink : com::IUnknown {
    // done of total bytes of the new version of the file are written. Called on the thread that
    // made the engine call (so a window may repaint from here), at most every few MiB and once
    // at the end; total is the engine's estimate and done never passes it. A failing result
    // (E_ABORT by custom) stops the operation: the engine drops what it wrote, the file stays as
    // it was, and the engine call returns E_ABORT.
    virtual com::HResult OnProgress(std::uint64_t done, std::uint64_t total) = 0;  // 3

protected:
    ~IQuardaProgressSink() = default;
};

// Offered by the engine object. Slots 0..2 are IUnknown.
struct IQuardaProgress : com::IUnknown {
    // The sink for the EncryptFile and DecryptFile calls that follow on this object; null ends
    // the reporting. The object holds a reference to the sink until another one is set or the
    // object goes away.
    virtual com::HResult SetProgressSink(IQuardaProgressSink* sink) = 0;  // 3

protected:
    ~IQuardaProgress() = default;
};

inline constexpr com::Guid IID_IQuardaProgress = com::guid("{AE9F78C7-1FF7-495C-AB90-C5E6AD6DA76A}");
inline constexpr com::Guid IID_IQuardaProgressSink = com::guid("{4B8A1532-D7DE-4A69-9281-A8CA088FD201}");

}  // namespace quarda::progress
