#pragma once
// Argon2id through the reference implementation, which runs the lanes on threads of their own
// and lets us hand it its memory (one lane as well: libsodium's code for it does not). The
// memory is one area per process, reused by every derivation: on huge pages where the kernel gives them (a few hundred page faults instead of
// tens of thousands per derivation), left out of core dumps and forked children, wiped by the
// library at the end of each derivation and then given back to the kernel, so that it adds
// nothing to what the file work after it needs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quarda::cipher {

struct Argon2Cost {
    std::uint32_t passes;
    std::uint32_t memoryKiB;
    std::uint32_t lanes;
};

// Fills out with Argon2id v1.3 of password and salt. Derivations in one process take turns on
// the area. Throws CipherError(OutOfMemory) when the memory cannot be had.
void argon2id(std::span<std::uint8_t> out, std::string_view password, std::span<const std::uint8_t> salt,
              const Argon2Cost& cost);

// How many derivations this process has run (each costs the full Argon2id).
std::uint64_t argon2Derivations();

}  // namespace quarda::cipher
