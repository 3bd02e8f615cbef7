// Small arithmetic shared by the helper classes (internal).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace helpers {

// Nearest integer, halves to even (the default rounding mode), as a float.
inline float RoundEven(float v) { return std::nearbyintf(v); }

// Nearest integer, halves to even. Values that do not fit an int32 (and NaN)
// give INT32_MIN, as the processor's own conversion does, instead of
// undefined behaviour.
inline std::int32_t RoundEvenToInt(float v) {
    float r = std::nearbyintf(v);
    if (!(r >= -2147483648.0f && r < 2147483648.0f))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

}  // namespace helpers
