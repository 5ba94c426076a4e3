#pragma once
// The largest texts the engines take in EncryptText and DecryptText: a caller that reads a text
// from outside stops reading one byte past these, so that input of any size costs no more memory
// than the largest text the engine would take.
#include <cstddef>

namespace quarda::text {

inline constexpr std::size_t kMaxPlainTextSize = std::size_t{32} << 20;
inline constexpr std::size_t kMaxArmoredTextSize = std::size_t{64} << 20;

}  // namespace quarda::text
