#include "app/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace quarda {
namespace {

// Large or bold text reads from this ratio on; the texts it decides are of that kind or short.
constexpr double kLegible = 3.0;

double luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background, const QColor& instead)
{
    return contrast(wanted, background) >= kLegible ? wanted : instead;
}

}  // namespace quarda
