// The 128-bit engine component: AES-128-GCM with the full key from the password.
#include "interfaces/QuardaActiveDLL_TLB.h"
#include "engines/EngineObject.h"

using namespace quarda;

namespace {

class CoQuarda128DllVer final : public cipher::EngineObject<engine128::IQuarda128DllVer> {
public:
    CoQuarda128DllVer() : EngineObject(cipher::EngineKind::Bits128, engine128::IID_IQuarda128DllVer) {}

    com::HResult RecognizesFile(const std::u16string& path, com::Variant* result) override
    {
        if (!result) return com::E_POINTER;
        return run([&] {
            *result = com::Variant{};
            result->type = com::Variant::Type::Bool;
            result->boolValue = cipher::fileIsOurs(kind(), fromWide(path)) ? com::VARIANT_TRUE : com::VARIANT_FALSE;
        });
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) com::HResult QuardaCreateInstance(const com::Guid* clsid,
                                                                                    const com::Guid* iid, void** object)
{
    return cipher::createEngineObject<CoQuarda128DllVer>(clsid, iid, object, engine128::CLSID_CoQuarda128DllVer);
}
