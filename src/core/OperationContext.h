#pragma once
// What a file or clipboard operation works with besides its path and password: the mode, where
// its engine objects are kept, who is asked, where its progress goes and where its long engine
// calls run. The windows and the command line make one at their edge (processContext() reads
// what the process holds); below them an operation reads no process-wide state.
#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "interfaces/QuardaActiveDLL_TLB.h"
#include "platform/Com.h"

namespace quarda {

namespace platform {
class BlockingCallRunner;
class Dialogs;
}  // namespace platform

class ProgressObserver;

namespace operations {
class CommitBatch;
}

// Where the engine objects an operation creates are kept: the one created last of each engine,
// whose creation released the one before.
struct EngineSet {
    com::ComPtr<engine128::IQuarda128DllVer>* engine128;
    com::ComPtr<engine25::IQuarda25DllVer>* engine25;
};

// The program's own: Engine128 and Engine25.
EngineSet processEngines();

struct OperationContext {
    // 25 selects the 25-bit engine, 128 the 128-bit engine; other values as each operation says.
    int mode;
    EngineSet engines;
    // Asked every question and shown every refusal of the operation.
    platform::Dialogs& asker;
    // Told how far the engine has come; nullptr: nobody.
    ProgressObserver* progress = nullptr;
    // Runs the engine's long file calls; nullptr: they run on the calling thread.
    platform::BlockingCallRunner* runner = nullptr;
    // Takes the last steps of the file operations (the originals' removal and the flushes around
    // it) to run them for many files at once; nullptr: each operation runs its own at its end.
    operations::CommitBatch* commits = nullptr;

    // The same context with another mode (an operation made of two, as the conversion is).
    OperationContext withMode(int other) const
    {
        OperationContext copy = *this;
        copy.mode = other;
        return copy;
    }
};

// The context the process holds at this moment: EncryptionMode, the program's engines, the
// installed message boxes, no progress shown, engine calls on the calling thread.
OperationContext processContext();

}  // namespace quarda
