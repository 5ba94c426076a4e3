#include "core/OperationProgress.h"

#include <atomic>

#include "interfaces/EngineProgress.h"

namespace quarda {

namespace {

// Process-wide like the progress window it serves: at most one operation runs at a time.
ProgressObserver* gObserver = nullptr;

class ObserverSink final : public progress::IQuardaProgressSink {
public:
    com::HResult QueryInterface(const com::Guid& iid, void** object) override
    {
        if (!object) return com::E_POINTER;
        if (!(iid == com::IID_IUnknown || iid == progress::IID_IQuardaProgressSink)) {
            *object = nullptr;
            return com::E_NOINTERFACE;
        }
        *object = static_cast<progress::IQuardaProgressSink*>(this);
        AddRef();
        return com::S_OK;
    }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --references_;
        if (left == 0) delete this;
        return left;
    }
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

private:
    ~ObserverSink() = default;
    std::atomic<std::uint32_t> references_{0};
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
    if (com::failed(engine->QueryInterface(progress::IID_IQuardaProgress, reporting.put())) || !reporting)
        return;
    auto* sink = new ObserverSink;
    sink->AddRef();
    reporting->SetProgressSink(sink);
    sink->Release();
}

}  // namespace quarda
