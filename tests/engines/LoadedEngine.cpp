#include "LoadedEngine.h"

#include <dlfcn.h>

#include <stdexcept>

#include "platform/ComRuntime.h"
#include "platform/WideText.h"
#include "support/TestEnvironment.h"

namespace quarda::test {

std::string LoadedEngine::componentPath(cipher::EngineKind kind)
{
    return engineDirectory() + "/" +
           (kind == cipher::EngineKind::Bits25 ? engine25::kComponentFileName : engine128::kComponentFileName);
}

com::HResult createFromComponent(const std::string& file, const com::Guid& clsid, const com::Guid& iid, void** object)
{
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) throw std::runtime_error(std::string("cannot load ") + file + ": " + dlerror());
    auto create = reinterpret_cast<com::CreateInstanceFunction>(dlsym(module, com::kCreateInstanceSymbol));
    if (!create) throw std::runtime_error(file + " exports no " + com::kCreateInstanceSymbol);
    return create(&clsid, &iid, object);  // the module stays loaded, as the program keeps it
}

LoadedEngine::LoadedEngine(cipher::EngineKind kind) : kind_(kind)
{
    const std::string file = componentPath(kind);
    module_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) throw std::runtime_error(std::string("cannot load ") + file + ": " + dlerror());
    com::HResult hr;
    if (kind == cipher::EngineKind::Bits25)
        hr = createFromComponent(file, engine25::CLSID_CoQuarda25DllVer, engine25::IID_IQuarda25DllVer, e25_.put());
    else
        hr = createFromComponent(file, engine128::CLSID_CoQuarda128DllVer, engine128::IID_IQuarda128DllVer,
                                 e128_.put());
    if (com::failed(hr)) throw std::runtime_error("the engine object cannot be made");
}

LoadedEngine::~LoadedEngine()
{
    inPlace_.reset();
    e128_.reset();
    e25_.reset();
    if (module_) dlclose(module_);
}

com::IUnknown* LoadedEngine::object() const
{
    return e25_ ? static_cast<com::IUnknown*>(e25_.get()) : static_cast<com::IUnknown*>(e128_.get());
}

Outcome LoadedEngine::outcome(com::HResult hr) const
{
    Outcome o{hr, {}};
    if (com::failed(hr)) {
        com::ComPtr<com::IErrorInfo> info;
        if (com::succeeded(object()->QueryInterface(com::IID_IErrorInfo, info.put()))) {
            std::u16string text;
            info->GetDescription(&text);
            o.description = fromWide(text);
        }
    }
    return o;
}

#define QUARDA_CALL(call) (e25_ ? e25_->call : e128_->call)

Outcome LoadedEngine::encryptFile(const std::string& path, const std::string& password)
{
    return outcome(QUARDA_CALL(EncryptFile(toWide(path), secretWide(password))));
}

Outcome LoadedEngine::decryptFile(const std::string& path, const std::string& password)
{
    return outcome(QUARDA_CALL(DecryptFile(toWide(path), secretWide(password))));
}

Outcome LoadedEngine::isEncryptedFile(const std::string& path, bool& answer)
{
    com::VariantBool b = 7;
    const Outcome o = outcome(QUARDA_CALL(IsEncryptedFile(toWide(path), &b)));
    answer = b != 0;
    return o;
}

Outcome LoadedEngine::recognizesFile(const std::string& path, bool& answer)
{
    if (e25_) {
        com::VariantBool b = 7;
        const Outcome o = outcome(e25_->RecognizesFile(toWide(path), &b));
        answer = b != 0;
        return o;
    }
    com::Variant v;
    const Outcome o = outcome(e128_->RecognizesFile(toWide(path), &v));
    if (o.ok() && v.type != com::Variant::Type::Bool) throw std::runtime_error("RecognizesFile gave no boolean");
    answer = v.asBool();
    return o;
}

Outcome LoadedEngine::checkPassword(const std::string& path, const std::string& password, bool& answer)
{
    com::VariantBool b = 7;
    const Outcome o = outcome(QUARDA_CALL(CheckPassword(toWide(path), secretWide(password), &b)));
    answer = b != 0;
    return o;
}

Outcome LoadedEngine::encryptText(const std::string& text, const std::string& password, std::string& out)
{
    if (textCalls_ == TextCalls::InPlace) {
        SecretString work(text);
        const Outcome o = outcome(textInPlace()->EncryptTextInPlace(&work, secretWide(password)));
        out = work.view();
        return o;
    }
    std::u16string wide;
    const Outcome o = outcome(QUARDA_CALL(EncryptText(secretWide(text), secretWide(password), &wide)));
    out = fromWide(wide);
    return o;
}

Outcome LoadedEngine::decryptText(const std::string& text, const std::string& password, std::string& out)
{
    if (textCalls_ == TextCalls::InPlace) {
        SecretString work(text);
        const Outcome o = outcome(textInPlace()->DecryptTextInPlace(&work, secretWide(password)));
        out = work.view();
        return o;
    }
    SecretWide wide;
    const Outcome o = outcome(QUARDA_CALL(DecryptText(toWide(text), secretWide(password), &wide)));
    out = fromWide(wide);
    return o;
}

text::IQuardaTextInPlace* LoadedEngine::textInPlace()
{
    if (!inPlace_ && com::failed(object()->QueryInterface(text::IID_IQuardaTextInPlace, inPlace_.put())))
        throw std::runtime_error("the engine offers no text calls in place");
    return inPlace_.get();
}

#undef QUARDA_CALL

}  // namespace quarda::test
