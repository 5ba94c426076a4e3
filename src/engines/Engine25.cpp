// The 25-bit engine component: the same construction, with a key of 25 secret bits.
#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "engines/EngineObject.h"

using namespace quarda;

namespace {

class CoQuarda25DllVer final : public cipher::EngineObject<engine25::IQuarda25DllVer> {
public:
    CoQuarda25DllVer() : EngineObject(cipher::EngineKind::Bits25, engine25::IID_IQuarda25DllVer) {}

    com::HResult RecognizesFile(const std::u16string& path, com::VariantBool* result) override
    {
        if (!result) return com::E_POINTER;
        return run(
            [&] { *result = cipher::fileIsOurs(kind(), fromWide(path)) ? com::VARIANT_TRUE : com::VARIANT_FALSE; });
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) com::HResult QuardaCreateInstance(const com::Guid* clsid,
                                                                                    const com::Guid* iid, void** object)
{
    return cipher::createEngineObject<CoQuarda25DllVer>(clsid, iid, object, engine25::CLSID_CoQuarda25DllVer);
}
