#pragma once
// Who shows the progress of the file operations (a window, a line on a terminal) puts an
// observer in the operation's context. The engine object of the operation reports to it when it
// offers the progress interface; an engine without that interface works as before and reports
// nothing. The observer may ask to stop: the engine call then fails with E_ABORT,
// which the operations take like any engine failure, leaving the file as it was.
#include <cstdint>

#include "interfaces/EngineProgress.h"
#include "platform/Com.h"

namespace quarda {

class ProgressObserver {
public:
    virtual ~ProgressObserver() = default;
    // done of total bytes of the new version of the file are written; false stops the
    // operation. Called on the thread of the operation.
    virtual bool advance(std::uint64_t done, std::uint64_t total) = 0;
};

// Hands the engine object a sink that reports to observer, when the object offers the progress
// interface, and returns that interface (null otherwise, and without an observer). The caller
// ends the reporting with SetProgressSink(nullptr) before the observer goes.
com::ComPtr<progress::IQuardaProgress> attachProgress(com::IUnknown* engine, ProgressObserver* observer);

}  // namespace quarda
