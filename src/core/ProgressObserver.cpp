#include "core/ProgressObserver.h"

#include "interfaces/EngineProgress.h"
#include "platform/ComObject.h"

namespace quarda {

namespace {

// Process-wide like the progress window it serves: at most one operation runs at a time.
ProgressObserver* gObserver = nullptr;

class ObserverSink final
        : public platform::ComObject<progress::IQuardaProgressSink, progress::IID_IQuardaProgressSink> {
public:
    // The engine keeps its sink until its next operation; reporting to whoever observes now
    // means an observer gone since is never called.
    com::HResult OnProgress(std::uint64_t done, std::uint64_t total) override
    {
        if (!gObserver) return com::S_OK;
        try {
            return gObserver->advance(done, total) ? com::S_OK : com::E_ABORT;
        } catch (...) {
            return com::E_ABORT;  // nothing may cross back into the engine
        }
    }
};

}  // namespace

ScopedProgressObserver::ScopedProgressObserver(ProgressObserver& observer) : previous_(gObserver)
{
    gObserver = &observer;
}

ScopedProgressObserver::~ScopedProgressObserver() { gObserver = previous_; }

void attachProgress(com::IUnknown* engine)
{
    if (!engine || !gObserver) return;
    com::ComPtr<progress::IQuardaProgress> reporting;
    if (com::failed(engine->QueryInterface(progress::IID_IQuardaProgress, reporting.put())) || !reporting) return;
    auto* sink = new ObserverSink;
    sink->AddRef();
    reporting->SetProgressSink(sink);
    sink->Release();
}

}  // namespace quarda
