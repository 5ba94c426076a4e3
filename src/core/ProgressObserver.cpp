#include "core/ProgressObserver.h"

#include "interfaces/EngineProgress.h"
#include "platform/ComObject.h"

namespace quarda {

namespace {

class ObserverSink final
        : public platform::ComObject<progress::IQuardaProgressSink, progress::IID_IQuardaProgressSink> {
public:
    explicit ObserverSink(ProgressObserver& observer) : observer_(observer) {}

    com::HResult OnProgress(std::uint64_t done, std::uint64_t total) override
    {
        try {
            return observer_.advance(done, total) ? com::S_OK : com::E_ABORT;
        } catch (...) {
            return com::E_ABORT;  // nothing may cross back into the engine
        }
    }

private:
    ProgressObserver& observer_;
};

}  // namespace

com::ComPtr<progress::IQuardaProgress> attachProgress(com::IUnknown* engine, ProgressObserver* observer)
{
    com::ComPtr<progress::IQuardaProgress> reporting;
    if (!engine || !observer) return reporting;
    if (com::failed(engine->QueryInterface(progress::IID_IQuardaProgress, reporting.put())) || !reporting)
        return nullptr;
    auto* sink = new ObserverSink(*observer);
    sink->AddRef();
    reporting->SetProgressSink(sink);
    sink->Release();
    return reporting;
}

}  // namespace quarda
