#pragma once
// What the two engine objects share: the interfaces they answer, the description of their last
// failure, the progress of their file operations, and the operations that do not differ between
// them. Each call turns every exception into a result code, so none crosses the component
// boundary.
#include <new>
#include <string>
#include <utility>

#include "engines/EngineResults.h"
#include "engines/KeyBatch.h"
#include "engines/Operations.h"
#include "engines/PlainOutput.h"
#include "interfaces/EnginePlainOutput.h"
#include "interfaces/EngineProgress.h"
#include "interfaces/EngineTextInPlace.h"
#include "interfaces/QuardaBatch.h"
#include "interfaces/ReplaceOptions.h"
#include "platform/Com.h"
#include "platform/ComObject.h"
#include "platform/SecureMemory.h"
#include "platform/WideText.h"

namespace quarda::cipher {

// A secret from the interface as UTF-8 on locked pages, sized up front so that no copy of it is
// left behind.
inline SecretText secretUtf8(std::u16string_view wide)
{
    SecretText text(utf8Size(wide));
    appendUtf8(wide, text);
    return text;
}

// A text from the interface as UTF-8 on secret pages that can grow, to be worked on in place.
inline SecretString secretString(std::u16string_view wide)
{
    SecretString text;
    text.reserve(utf8Size(wide));
    appendUtf8(wide, text);
    return text;
}

template <class Interface>
class EngineObject : public platform::ComObjectBase<Interface, com::IErrorInfo, progress::IQuardaProgress,
                                                    batch::IQuardaBatch, output::IQuardaPlainOutput,
                                                    replace::IQuardaReplaceOptions, text::IQuardaTextInPlace> {
public:
    EngineObject(EngineKind kind, const com::Guid& iid) : kind_(kind), iid_(iid) {}

    com::HResult GetTypeInfoCount(std::uint32_t*) override { return com::E_NOTIMPL; }
    com::HResult GetTypeInfo(std::uint32_t, std::uint32_t, void**) override { return com::E_NOTIMPL; }
    com::HResult GetIDsOfNames(const com::Guid&, const char16_t**, std::uint32_t, std::uint32_t, std::int32_t*) override
    {
        return com::E_NOTIMPL;
    }
    com::HResult Invoke(std::int32_t, const com::Guid&, std::uint32_t, std::uint16_t, void*, com::Variant*, void*,
                        std::uint32_t*) override
    {
        return com::E_NOTIMPL;
    }

    com::HResult EncryptFile(const std::u16string& path, const SecretWide& password) override
    {
        return run([&] {
            const SecretText secret = secretUtf8(password);
            encryptFileInPlace(kind_, fromWide(path), secret.view(), progressHook(), replaceOptions_,
                               std::exchange(resultName_, std::string()));
        });
    }
    com::HResult DecryptFile(const std::u16string& path, const SecretWide& password) override
    {
        return run([&] {
            const SecretText secret = secretUtf8(password);
            decryptFileInPlace(kind_, fromWide(path), secret.view(), progressHook(), replaceOptions_,
                               std::exchange(resultName_, std::string()));
        });
    }
    com::HResult GetEngineName(std::u16string* name) override
    {
        if (!name) return com::E_POINTER;
        return run([&] { *name = toWide("Pelora.Quarda " + engineLabel(kind_)); });
    }
    com::HResult GetFormatVersion(std::int32_t* version) override
    {
        if (!version) return com::E_POINTER;
        *version = kFormatVersion;
        return com::S_OK;
    }
    com::HResult IsEncryptedFile(const std::u16string& path, com::VariantBool* result) override
    {
        if (!result) return com::E_POINTER;
        return run([&] { *result = fileIsOurs(kind_, fromWide(path)) ? com::VARIANT_TRUE : com::VARIANT_FALSE; });
    }
    com::HResult CheckPassword(const std::u16string& path, const SecretWide& password,
                               com::VariantBool* result) override
    {
        if (!result) return com::E_POINTER;
        return run([&] {
            const SecretText secret = secretUtf8(password);
            *result = passwordOpensFile(kind_, fromWide(path), secret.view()) ? com::VARIANT_TRUE : com::VARIANT_FALSE;
        });
    }
    // The engine interface's text calls, through the same work as the ones in place: the
    // UTF-16 text is made UTF-8 on secret pages and worked on there.
    com::HResult EncryptText(const SecretWide& text, const SecretWide& password, std::u16string* cipherText) override
    {
        if (!cipherText) return com::E_POINTER;
        return run([&] {
            SecretString work = secretString(text);
            const SecretText secret = secretUtf8(password);
            encryptTextInPlace(kind_, work, secret.view());
            *cipherText = toWide(work.view());
        });
    }
    com::HResult DecryptText(const std::u16string& text, const SecretWide& password, SecretWide* plainText) override
    {
        if (!plainText) return com::E_POINTER;
        return run([&] {
            SecretString work = secretString(text);
            const SecretText secret = secretUtf8(password);
            decryptTextInPlace(kind_, work, secret.view());
            *plainText = secretWide(work.view());
        });
    }

    com::HResult EncryptTextInPlace(SecretString* text, const SecretWide& password) override
    {
        if (!text) return com::E_POINTER;
        return run([&] { encryptTextInPlace(kind_, *text, secretUtf8(password).view()); });
    }
    com::HResult DecryptTextInPlace(SecretString* text, const SecretWide& password) override
    {
        if (!text) return com::E_POINTER;
        return run([&] { decryptTextInPlace(kind_, *text, secretUtf8(password).view()); });
    }

    com::HResult BeginBatch(const SecretWide& password) override
    {
        return run([&] { beginKeyBatch(secretUtf8(password).view()); });
    }
    com::HResult EndBatch() override
    {
        return run([] { endKeyBatch(); });
    }

    com::HResult DecryptFileToDescriptor(const std::u16string& path, const SecretWide& password,
                                         std::int32_t fd) override
    {
        return run([&] {
            const SecretText secret = secretUtf8(password);
            decryptFileToDescriptor(kind_, fromWide(path), secret.view(), fd, progressHook());
        });
    }

    com::HResult GetDescription(std::u16string* description) override
    {
        if (!description) return com::E_POINTER;
        *description = lastFailure_;
        return com::S_OK;
    }

    com::HResult SetProgressSink(progress::IQuardaProgressSink* sink) override
    {
        if (sink) sink->AddRef();
        progressSink_ = com::ComPtr<progress::IQuardaProgressSink>::adopt(sink);
        return com::S_OK;
    }

    com::HResult SetReplaceOptions(std::uint32_t options) override
    {
        replaceOptions_ = options;
        return com::S_OK;
    }
    com::HResult SetResultName(const std::u16string& path) override
    {
        return run([&] { resultName_ = fromWide(path); });
    }

protected:
    virtual ~EngineObject() = default;

    EngineKind kind() const { return kind_; }

    template <class Work>
    com::HResult run(Work&& work) noexcept
    {
        try {
            work();
            return com::S_OK;
        } catch (const CipherError& e) {
            return fail(resultOf(e.failure()), e.what());
        } catch (const OperationStopped& e) {
            return fail(com::E_ABORT, e.what());
        } catch (const std::bad_alloc&) {
            return fail(com::E_OUTOFMEMORY, "Not enough memory for the " + engineLabel(kind_));
        } catch (const std::exception& e) {
            return fail(com::E_FAIL, std::string("The ") + engineLabel(kind_) + " failed: " + e.what());
        } catch (...) {
            return fail(com::E_FAIL, "The " + engineLabel(kind_) + " failed");
        }
    }

private:
    // The sink's answer decides whether the operation goes on; none set, no reporting.
    ProgressHook progressHook() const
    {
        if (!progressSink_) return {};
        return [sink = progressSink_](std::uint64_t done, std::uint64_t total) {
            return com::succeeded(sink->OnProgress(done, total));
        };
    }

    com::HResult fail(com::HResult code, const std::string& description) noexcept
    {
        try {
            lastFailure_ = toWide(description);
        } catch (...) {
            lastFailure_.clear();
        }
        return code;
    }

    void* interfaceFor(const com::Guid& iid) override
    {
        if (iid == com::IID_IUnknown || iid == com::IID_IDispatch || iid == iid_) return static_cast<Interface*>(this);
        if (iid == com::IID_IErrorInfo) return static_cast<com::IErrorInfo*>(this);
        if (iid == progress::IID_IQuardaProgress) return static_cast<progress::IQuardaProgress*>(this);
        if (iid == batch::IID_IQuardaBatch) return static_cast<batch::IQuardaBatch*>(this);
        if (iid == output::IID_IQuardaPlainOutput) return static_cast<output::IQuardaPlainOutput*>(this);
        if (iid == replace::IID_IQuardaReplaceOptions) return static_cast<replace::IQuardaReplaceOptions*>(this);
        if (iid == text::IID_IQuardaTextInPlace) return static_cast<text::IQuardaTextInPlace*>(this);
        return nullptr;
    }

    EngineKind kind_;
    com::Guid iid_;
    std::u16string lastFailure_;
    com::ComPtr<progress::IQuardaProgressSink> progressSink_;
    std::uint32_t replaceOptions_ = 0;
    std::string resultName_;  // for the next file call only
};

// The body of each component's QuardaCreateInstance.
template <class Object>
com::HResult createEngineObject(const com::Guid* clsid, const com::Guid* iid, void** object, const com::Guid& ourClass)
{
    if (!clsid || !iid || !object) return com::E_POINTER;
    *object = nullptr;
    if (!(*clsid == ourClass)) return com::CLASS_E_CLASSNOTAVAILABLE;
    try {
        initialiseCrypto();
        return platform::createObject<Object>(*iid, object);
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    } catch (...) {
        return com::E_FAIL;
    }
}

}  // namespace quarda::cipher
