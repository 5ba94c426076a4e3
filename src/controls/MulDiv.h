#pragma once
// a * b / c through a 64-bit intermediate, rounded to the nearest whole number with an exact half
// going away from zero; the rounding the banner's band edges and colours depend on.
#include <cstdint>
#include <cstdlib>

namespace quarda::controls {

constexpr int mulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    const bool negative = (num < 0) != (c < 0);
    const std::int64_t n = num < 0 ? -num : num;
    const std::int64_t d = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t q = (n + d / 2) / d;
    return static_cast<int>(negative ? -q : q);
}

}  // namespace quarda::controls
