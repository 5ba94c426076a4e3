// The armor reader on arbitrary text: it either returns bytes or raises a clear error, and what
// it returns armors back to text it reads the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engines/Armor.h"
#include "engines/CipherError.h"
#include "engines/KeySchedule.h"

using namespace quarda::cipher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (initialiseCrypto(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const EngineKind kind : {EngineKind::Bits128, EngineKind::Bits25}) {
        try {
            const auto bytes = dearmor(kind, text);
            if (dearmor(kind, armor(kind, bytes)) != bytes) std::abort();
        } catch (const CipherError&) {}
    }
    return 0;
}
