#include "core/EngineBinding.h"

#include "core/ProgressObserver.h"
#include "interfaces/EnginePlainOutput.h"
#include "interfaces/EngineTextInPlace.h"
#include "interfaces/ReplaceOptions.h"
#include "platform/BlockingCall.h"
#include "platform/Dialogs.h"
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

}  // namespace

bool Is128BitEngineInstalled() { return componentPresent(engine128::kComponentFileName); }
bool Is25BitEngineInstalled() { return componentPresent(engine25::kComponentFileName); }

EngineSet processEngines() { return EngineSet{&Engine128, &Engine25}; }

OperationContext processContext() { return OperationContext{EncryptionMode, processEngines(), platform::dialogs()}; }

com::ComPtr<engine128::IQuarda128DllVer> CoQuarda128DllVerCreate(const EngineSet& engines)
{
    *engines.engine128 = createEngine<engine128::IQuarda128DllVer>(engine128::CLSID_CoQuarda128DllVer,
                                                                   engine128::IID_IQuarda128DllVer);
    return *engines.engine128;
}

com::ComPtr<engine25::IQuarda25DllVer> CoQuarda25DllVerCreate(const EngineSet& engines)
{
    *engines.engine25 = createEngine<engine25::IQuarda25DllVer>(engine25::CLSID_CoQuarda25DllVer,
                                                                engine25::IID_IQuarda25DllVer);
    return *engines.engine25;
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

ModeEngine::ModeEngine(const OperationContext& context)
        : ModeEngine(context.mode, context.engines, context.progress, context.runner)
{}

ModeEngine::ModeEngine(int mode) : ModeEngine(mode, processEngines(), nullptr, nullptr) {}

ModeEngine::ModeEngine(int mode, const EngineSet& engines, ProgressObserver* progress,
                       platform::BlockingCallRunner* runner)
        : runner_(runner)
{
    if (mode == 25) engine25_ = CoQuarda25DllVerCreate(engines);
    else engine128_ = CoQuarda128DllVerCreate(engines);
    reporting_ = attachProgress(engine25_ ? static_cast<com::IUnknown*>(engine25_.get())
                                          : static_cast<com::IUnknown*>(engine128_.get()),
                                progress);
}

ModeEngine::~ModeEngine()
{
    // The object stays in the engine set after this operation; its reports must not outlive it.
    if (reporting_) reporting_->SetProgressSink(nullptr);
}

template <class Call>
void ModeEngine::callEngine(const Call& call)
{
    if (engine25_) checkEngineResult(call(*engine25_.get()), engine25_.get());
    else checkEngineResult(call(*engine128_.get()), engine128_.get());
}

template <class Call>
void ModeEngine::callEngineOnFile(const Call& call)
{
    if (runner_ != nullptr) runner_->run([&] { callEngine(call); });
    else callEngine(call);
}

bool ModeEngine::setReplaceOptions(std::uint32_t options, const std::string& resultName)
{
    com::IUnknown* object = engine25_ ? static_cast<com::IUnknown*>(engine25_.get())
                                      : static_cast<com::IUnknown*>(engine128_.get());
    com::ComPtr<replace::IQuardaReplaceOptions> replacing;
    if (com::failed(object->QueryInterface(replace::IID_IQuardaReplaceOptions, replacing.put())) || !replacing)
        return false;
    replacing->SetReplaceOptions(options);
    return com::succeeded(replacing->SetResultName(toWide(resultName)));
}

void ModeEngine::encryptFileInto(std::string_view path, std::string_view password, const std::string& result,
                                 bool replacing)
{
    if (!setReplaceOptions(replacing ? replace::kResultReplaces : 0u, result))
        throw EngineError(com::E_NOINTERFACE, "The " + std::string(engine25_ ? "25-bit" : "128-bit") +
                                                  " engine installed cannot make a file under a name of its own");
    const std::u16string file = toWide(path);
    const SecretWide secret = secretWide(password);
    callEngineOnFile([&](auto& engine) { return engine.EncryptFile(file, secret); });
}

void ModeEngine::encryptFile(std::string_view path, std::string_view password, std::uint32_t replaceOptions)
{
    setReplaceOptions(replaceOptions);
    const std::u16string file = toWide(path);
    const SecretWide secret = secretWide(password);
    callEngineOnFile([&](auto& engine) { return engine.EncryptFile(file, secret); });
}

void ModeEngine::decryptFile(std::string_view path, std::string_view password, std::uint32_t replaceOptions)
{
    setReplaceOptions(replaceOptions);
    const std::u16string file = toWide(path);
    const SecretWide secret = secretWide(password);
    callEngineOnFile([&](auto& engine) { return engine.DecryptFile(file, secret); });
}

bool ModeEngine::isEncryptedFile(std::string_view path)
{
    const std::u16string file = toWide(path);
    com::VariantBool result = com::VARIANT_FALSE;
    callEngineOnFile([&](auto& engine) { return engine.IsEncryptedFile(file, &result); });
    return result != 0;
}

bool ModeEngine::recognizesFile(std::string_view path)
{
    // The one slot that differs: the 25-bit engine answers a boolean, the 128-bit one a variant.
    const std::u16string file = toWide(path);
    com::VariantBool answer25 = com::VARIANT_FALSE;
    com::Variant answer128;
    auto ask = [&] {
        if (engine25_) checkEngineResult(engine25_->RecognizesFile(file, &answer25), engine25_.get());
        else checkEngineResult(engine128_->RecognizesFile(file, &answer128), engine128_.get());
    };
    if (runner_ != nullptr) runner_->run(ask);
    else ask();
    return engine25_ ? answer25 != 0 : answer128.asBool();
}

bool ModeEngine::checkPassword(std::string_view path, std::string_view password)
{
    const std::u16string file = toWide(path);
    const SecretWide secret = secretWide(password);
    com::VariantBool result = com::VARIANT_FALSE;
    callEngineOnFile([&](auto& engine) { return engine.CheckPassword(file, secret, &result); });
    return result != 0;
}

void ModeEngine::decryptFileToDescriptor(std::string_view path, std::string_view password, int fd)
{
    com::IUnknown* object = engine25_ ? static_cast<com::IUnknown*>(engine25_.get())
                                      : static_cast<com::IUnknown*>(engine128_.get());
    com::ComPtr<output::IQuardaPlainOutput> output;
    if (com::failed(object->QueryInterface(output::IID_IQuardaPlainOutput, output.put())) || !output)
        throw EngineError(com::E_NOINTERFACE, "This engine cannot write the plain text of a file elsewhere");
    const std::u16string file = toWide(path);
    const SecretWide secret = secretWide(password);
    auto call = [&] { checkEngineResult(output->DecryptFileToDescriptor(file, secret, fd), object); };
    if (runner_ != nullptr) runner_->run(call);
    else call();
}

text::IQuardaTextInPlace* ModeEngine::textInPlace(com::ComPtr<text::IQuardaTextInPlace>& held)
{
    com::IUnknown* object = engine25_ ? static_cast<com::IUnknown*>(engine25_.get())
                                      : static_cast<com::IUnknown*>(engine128_.get());
    return com::succeeded(object->QueryInterface(text::IID_IQuardaTextInPlace, held.put())) ? held.get() : nullptr;
}

SecretString ModeEngine::encryptText(SecretString text, std::string_view password)
{
    const SecretWide secret = secretWide(password);
    com::ComPtr<text::IQuardaTextInPlace> inPlace;
    if (textInPlace(inPlace)) {
        checkEngineResult(inPlace->EncryptTextInPlace(&text, secret), inPlace.get());
        return text;
    }
    std::u16string cipher;
    {
        const SecretWide plain = secretWide(text.view());  // the plain text is as secret as the password
        callEngine([&](auto& engine) { return engine.EncryptText(plain, secret, &cipher); });
    }
    text.clear();
    text.reserve(utf8Size(cipher));
    appendUtf8(cipher, text);
    return text;
}

SecretString ModeEngine::decryptText(SecretString text, std::string_view password)
{
    const SecretWide secret = secretWide(password);
    com::ComPtr<text::IQuardaTextInPlace> inPlace;
    if (textInPlace(inPlace)) {
        checkEngineResult(inPlace->DecryptTextInPlace(&text, secret), inPlace.get());
        return text;
    }
    SecretWide plain;
    {
        const std::u16string cipher = toWide(text.view());
        callEngine([&](auto& engine) { return engine.DecryptText(cipher, secret, &plain); });
    }
    SecretString result;
    result.reserve(utf8Size(plain));
    appendUtf8(plain, result);
    return result;
}

EngineBatch::EngineBatch(int mode, std::string_view password)
{
    try {
        com::ComPtr<com::IUnknown> engine =
            mode == 25 ? createEngine<com::IUnknown>(engine25::CLSID_CoQuarda25DllVer, com::IID_IUnknown)
                       : createEngine<com::IUnknown>(engine128::CLSID_CoQuarda128DllVer, com::IID_IUnknown);
        com::ComPtr<batch::IQuardaBatch> batch;
        if (com::failed(engine->QueryInterface(batch::IID_IQuardaBatch, batch.put())) || !batch) return;
        if (com::succeeded(batch->BeginBatch(secretWide(password)))) batch_ = batch;
    } catch (const EngineError&) {
        // No engine of this mode: its calls fail on their own, with their own message.
    }
}

EngineBatch::~EngineBatch()
{
    if (batch_) batch_->EndBatch();
}

}  // namespace quarda
