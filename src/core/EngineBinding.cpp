#include "core/EngineBinding.h"

#include "core/ProgressObserver.h"
#include "platform/BlockingCall.h"
#include "platform/ComRuntime.h"
#include "platform/Files.h"
#include "platform/SecureMemory.h"
#include "platform/WideText.h"

namespace quarda {

int EncryptionMode = 0;
com::ComPtr<engine128::IQuarda128DllVer> Engine128;
com::ComPtr<engine25::IQuarda25DllVer> Engine25;

namespace {

bool componentPresent(const char* fileName)
{
    std::string dir = com::systemDirectory();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return platform::fileExists(dir + fileName);
}

// Creation as the platform does it: ask for IUnknown, then for the engine's own interface.
template <class Interface>
com::ComPtr<Interface> createEngine(const com::Guid& clsid, const com::Guid& iid)
{
    com::ComPtr<com::IUnknown> unknown;
    std::string why;
    const com::HResult hr = com::createInstance(clsid, com::IID_IUnknown, unknown.put(), &why);
    if (com::failed(hr)) throw EngineError(hr, why);
    com::ComPtr<Interface> engine;
    const com::HResult qi = unknown->QueryInterface(iid, engine.put());
    if (com::failed(qi) || !engine) throw EngineError(qi, com::resultMessage(com::E_NOINTERFACE));
    return engine;
}

class WideSecret {
public:
    explicit WideSecret(std::string_view text) : text_(toWide(text)) {}
    ~WideSecret() { secureWipe(text_); }
    WideSecret(const WideSecret&) = delete;
    WideSecret& operator=(const WideSecret&) = delete;
    const std::u16string& get() const { return text_; }

private:
    std::u16string text_;
};

}  // namespace

bool Is128BitEngineInstalled() { return componentPresent(engine128::kComponentFileName); }
bool Is25BitEngineInstalled() { return componentPresent(engine25::kComponentFileName); }

com::ComPtr<engine128::IQuarda128DllVer> CoQuarda128DllVerCreate()
{
    Engine128 = createEngine<engine128::IQuarda128DllVer>(engine128::CLSID_CoQuarda128DllVer,
                                                          engine128::IID_IQuarda128DllVer);
    return Engine128;
}

com::ComPtr<engine25::IQuarda25DllVer> CoQuarda25DllVerCreate()
{
    Engine25 = createEngine<engine25::IQuarda25DllVer>(engine25::CLSID_CoQuarda25DllVer, engine25::IID_IQuarda25DllVer);
    return Engine25;
}

void checkEngineResult(com::HResult hr, com::IUnknown* object)
{
    if (!com::failed(hr)) return;
    std::string description;
    com::ComPtr<com::IErrorInfo> info;
    if (object && com::succeeded(object->QueryInterface(com::IID_IErrorInfo, info.put())) && info) {
        std::u16string text;
        if (com::succeeded(info->GetDescription(&text))) description = fromWide(text);
    }
    if (description.empty()) description = com::resultMessage(hr);
    throw EngineError(hr, description);
}

ModeEngine::ModeEngine(int mode)
{
    if (mode == 25) engine25_ = CoQuarda25DllVerCreate();
    else engine128_ = CoQuarda128DllVerCreate();
    attachProgress(engine25_ ? static_cast<com::IUnknown*>(engine25_.get())
                             : static_cast<com::IUnknown*>(engine128_.get()));
}

// Both interfaces share every slot but RecognizesFile; this calls the one held. The file calls
// read whole files and derive keys, so they go through the blocking-call runner.
#define QUARDA_CALL(call)                                                                                              \
    (engine25_ ? checkEngineResult(engine25_->call, engine25_.get())                                                   \
               : checkEngineResult(engine128_->call, engine128_.get()))
#define QUARDA_FILE_CALL(call) platform::runBlocking([&] { QUARDA_CALL(call); })

void ModeEngine::encryptFile(std::string_view path, std::string_view password)
{
    const WideSecret secret(password);
    QUARDA_FILE_CALL(EncryptFile(toWide(path), secret.get()));
}

void ModeEngine::decryptFile(std::string_view path, std::string_view password)
{
    const WideSecret secret(password);
    QUARDA_FILE_CALL(DecryptFile(toWide(path), secret.get()));
}

bool ModeEngine::isEncryptedFile(std::string_view path)
{
    com::VariantBool result = com::VARIANT_FALSE;
    QUARDA_FILE_CALL(IsEncryptedFile(toWide(path), &result));
    return result != 0;
}

bool ModeEngine::recognizesFile(std::string_view path)
{
    bool recognized = false;
    platform::runBlocking([&] {
        if (engine25_) {
            com::VariantBool result = com::VARIANT_FALSE;
            checkEngineResult(engine25_->RecognizesFile(toWide(path), &result), engine25_.get());
            recognized = result != 0;
        } else {
            com::Variant result;
            checkEngineResult(engine128_->RecognizesFile(toWide(path), &result), engine128_.get());
            recognized = result.asBool();
        }
    });
    return recognized;
}

bool ModeEngine::checkPassword(std::string_view path, std::string_view password)
{
    const WideSecret secret(password);
    com::VariantBool result = com::VARIANT_FALSE;
    QUARDA_FILE_CALL(CheckPassword(toWide(path), secret.get(), &result));
    return result != 0;
}

std::string ModeEngine::encryptText(std::string_view text, std::string_view password)
{
    const WideSecret secret(password);
    const WideSecret plain(text);  // the plain text is as secret as the password
    std::u16string cipher;
    QUARDA_CALL(EncryptText(plain.get(), secret.get(), &cipher));
    return fromWide(cipher);
}

std::string ModeEngine::decryptText(std::string_view text, std::string_view password)
{
    const WideSecret secret(password);
    std::u16string plain;
    QUARDA_CALL(DecryptText(toWide(text), secret.get(), &plain));
    std::string result = fromWide(plain);
    secureWipe(plain);
    return result;
}

#undef QUARDA_FILE_CALL
#undef QUARDA_CALL

EngineBatch::EngineBatch(int mode, std::string_view password)
{
    try {
        com::ComPtr<com::IUnknown> engine =
            mode == 25 ? createEngine<com::IUnknown>(engine25::CLSID_CoQuarda25DllVer, com::IID_IUnknown)
                       : createEngine<com::IUnknown>(engine128::CLSID_CoQuarda128DllVer, com::IID_IUnknown);
        com::ComPtr<batch::IQuardaBatch> batch;
        if (com::failed(engine->QueryInterface(batch::IID_IQuardaBatch, batch.put())) || !batch) return;
        const WideSecret secret(password);
        if (com::succeeded(batch->BeginBatch(secret.get()))) batch_ = batch;
    } catch (const EngineError&) {
        // No engine of this mode: its calls fail on their own, with their own message.
    }
}

EngineBatch::~EngineBatch()
{
    if (batch_) batch_->EndBatch();
}

}  // namespace quarda
