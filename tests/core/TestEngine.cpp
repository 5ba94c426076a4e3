// An engine component for the binding's tests only. It answers the 128-bit engine's class and
// interface and behaves by the path it is given: a path ending in "fail" makes a call fail with
// a description of its own. It counts its live objects so references can be checked.
#include <atomic>
#include <string>

#include "interfaces/QuardaActiveDLL_TLB.h"
#include "platform/ComObject.h"
#include "platform/ComRuntime.h"

using namespace quarda;
using namespace quarda::com;

namespace {

std::atomic<int> liveObjects{0};
std::atomic<int> lastReferences{0};

bool endsWithFail(const std::u16string& path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, u"fail") == 0;
}

class TestEngine final : public quarda::platform::ComObjectBase<engine128::IQuarda128DllVer, IErrorInfo> {
public:
    TestEngine() { ++liveObjects; }
    ~TestEngine() override { --liveObjects; }

    // Counted as any object of ours is; the test reads the count after each change.
    std::uint32_t AddRef() override
    {
        const std::uint32_t now = ComObjectBase::AddRef();
        lastReferences = static_cast<int>(now);
        return now;
    }
    std::uint32_t Release() override
    {
        const std::uint32_t left = ComObjectBase::Release();
        lastReferences = static_cast<int>(left);
        return left;
    }

    HResult GetTypeInfoCount(std::uint32_t*) override { return E_NOTIMPL; }
    HResult GetTypeInfo(std::uint32_t, std::uint32_t, void**) override { return E_NOTIMPL; }
    HResult GetIDsOfNames(const Guid&, const char16_t**, std::uint32_t, std::uint32_t, std::int32_t*) override
    {
        return E_NOTIMPL;
    }
    HResult Invoke(std::int32_t, const Guid&, std::uint32_t, std::uint16_t, void*, Variant*, void*,
                   std::uint32_t*) override
    {
        return E_NOTIMPL;
    }

    HResult EncryptFile(const std::u16string& path, const SecretWide&) override { return result(path); }
    HResult DecryptFile(const std::u16string& path, const SecretWide&) override { return result(path); }
    HResult GetEngineName(std::u16string* name) override
    {
        *name = u"Test engine";
        return S_OK;
    }
    HResult GetFormatVersion(std::int32_t* version) override
    {
        *version = 0;
        return S_OK;
    }
    HResult IsEncryptedFile(const std::u16string& path, VariantBool* out) override
    {
        *out = path.find(u"encrypted") != std::u16string::npos ? VARIANT_TRUE : VARIANT_FALSE;
        return result(path);
    }
    HResult RecognizesFile(const std::u16string& path, Variant* out) override
    {
        out->type = Variant::Type::Bool;
        out->boolValue = path.find(u"encrypted") != std::u16string::npos ? VARIANT_TRUE : VARIANT_FALSE;
        return result(path);
    }
    HResult CheckPassword(const std::u16string& path, const SecretWide& password, VariantBool* out) override
    {
        *out = password == u"right" ? VARIANT_TRUE : VARIANT_FALSE;
        return result(path);
    }
    HResult EncryptText(const SecretWide& text, const SecretWide&, std::u16string* out) override
    {
        const std::u16string plain(text.begin(), text.end());
        *out = u"[" + plain + u"]";
        return result(plain);
    }
    HResult DecryptText(const std::u16string& text, const SecretWide&, SecretWide* out) override
    {
        const std::u16string plain = text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
        out->assign(plain.begin(), plain.end());
        return result(text);
    }

    HResult GetDescription(std::u16string* description) override
    {
        *description = lastError_;
        return S_OK;
    }

private:
    HResult result(const std::u16string& path)
    {
        if (!endsWithFail(path)) return S_OK;
        lastError_ = u"The test engine refused: fail";
        return E_FAIL;
    }

    void* interfaceFor(const Guid& iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == engine128::IID_IQuarda128DllVer)
            return static_cast<engine128::IQuarda128DllVer*>(this);
        if (iid == IID_IErrorInfo) return static_cast<IErrorInfo*>(this);
        return nullptr;
    }

    std::u16string lastError_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HResult QuardaCreateInstance(const Guid* clsid, const Guid* iid,
                                                                               void** object)
{
    if (!clsid || !iid || !object) return E_POINTER;
    *object = nullptr;
    if (!(*clsid == engine128::CLSID_CoQuarda128DllVer)) return CLASS_E_CLASSNOTAVAILABLE;
    return quarda::platform::createObject<TestEngine>(*iid, object);
}

extern "C" __attribute__((visibility("default"))) int QuardaTestEngineLiveObjects() { return liveObjects; }
extern "C" __attribute__((visibility("default"))) int QuardaTestEngineLastReferences() { return lastReferences; }
