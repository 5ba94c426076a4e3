// Whole messages through the reader, the headerless form foremost, under a fixed password at the
// cheap test cost, for both engines: a refusal is a CipherError, a wrong key (a commitment or
// header MAC that does not match) releases nothing at all, and no more plain text comes out than
// went in. The seeds are valid messages under the password, so that mutations reach past the
// commitment into the payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInputs.h"
#include "engines/CipherError.h"
#include "engines/Operations.h"

using namespace quarda::cipher;

using quarda::fuzz::CountingSink;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("QUARDA_TEST_FAST_KDF", "1", 1);  // the headerless form's fixed cost, made cheap
    initialiseCrypto();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const EngineKind kind : {EngineKind::Bits128, EngineKind::Bits25}) {
        MemorySource in(std::span(data, size));
        CountingSink out;
        try {
            readMessage(kind, quarda::fuzz::kPassword, in, out, "input", true);
        } catch (const CipherError& e) {
            if (e.failure() == Failure::WrongPasswordOrDamaged && out.total != 0) std::abort();
        }
        if (out.total > size) std::abort();
    }
    return 0;
}
