// The armor reader on arbitrary text: it either finds a body or raises a clear error; the body
// decodes where it stands to the bytes its prefix starts with, and armors back to text that
// reads to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engines/Armor.h"
#include "engines/CipherError.h"
#include "engines/KeySchedule.h"

using namespace quarda::cipher;

namespace {

std::string decoded(EngineKind kind, std::string text)
{
    const ArmorBody body = findArmorBody(kind, text);
    std::uint8_t prefix[kHeaderSize];
    const std::size_t got = decodeArmorPrefix(text, body, prefix, sizeof prefix);
    decodeArmorInPlace(text.data(), body);
    if (got != std::min(body.messageSize, sizeof prefix) || std::memcmp(prefix, text.data(), got) != 0) std::abort();
    text.resize(body.messageSize);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (initialiseCrypto(), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const EngineKind kind : {EngineKind::Bits128, EngineKind::Bits25}) {
        try {
            const std::string message = decoded(kind, text);
            std::string again(armoredSize(kind, message.size()), '\0');
            std::memcpy(again.data() + again.size() - message.size(), message.data(), message.size());
            armorInPlace(kind, again.data(), message.size());
            if (decoded(kind, again) != message) std::abort();
        } catch (const CipherError&) {}
    }
    return 0;
}
