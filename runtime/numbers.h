#pragma once

#include "failure.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {

// The game's counters and indices: 16-bit signed integers.
using Integer = std::int16_t;
// 32-bit signed integers, for pixel positions handed to drawing code.
using Long = std::int32_t;

// Fails unless v is a finite number.
inline double checkedReal(double v)
{
    if (!std::isfinite(v))
        fail(FailureKind::FloatingPoint);
    return v;
}

// Sum of two 16-bit integers; fails on overflow.
inline Integer add(Integer a, Integer b)
{
    const int r = int(a) + int(b);
    if (r < std::numeric_limits<Integer>::min() || r > std::numeric_limits<Integer>::max())
        fail(FailureKind::Overflow, std::to_string(a) + " + " + std::to_string(b));
    return Integer(r);
}

// Product of two 16-bit integers; fails on overflow.
inline Integer multiply(Integer a, Integer b)
{
    const int r = int(a) * int(b);
    if (r < std::numeric_limits<Integer>::min() || r > std::numeric_limits<Integer>::max())
        fail(FailureKind::Overflow, std::to_string(a) + " * " + std::to_string(b));
    return Integer(r);
}

// Integer part, toward minus infinity (3.7 gives 3, -3.2 gives -4).
inline double integerPart(double v)
{
    return std::floor(checkedReal(v));
}

// Nearest whole number, a value halfway between two going to the even one (2.5 gives 2).
inline double roundHalfEven(double v)
{
    const double down = std::floor(checkedReal(v));
    const double rest = v - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
        return down + 1.0;
    return down;
}

namespace detail {
template <typename T>
T convertRounded(double v)
{
    const double r = roundHalfEven(v);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        fail(FailureKind::Overflow, std::to_string(v));
    return T(r);
}
} // namespace detail

// Conversion to a 16-bit integer: nearest, ties to even; fails when out of range.
inline Integer toInteger(double v)
{
    return detail::convertRounded<Integer>(v);
}

// Conversion to a 32-bit integer: nearest, ties to even; fails when out of range.
inline Long toLong(double v)
{
    return detail::convertRounded<Long>(v);
}

// Fails unless lower <= index <= upper; returns the index for use in a subscript.
inline Integer checkedIndex(int index, int lower, int upper)
{
    if (index < lower || index > upper)
        fail(FailureKind::SubscriptOutOfRange, QT_TRANSLATE_NOOP("runtime", "%1 fuori da %2..%3"),
             { std::to_string(index), std::to_string(lower), std::to_string(upper) });
    return Integer(index);
}

} // namespace rt
