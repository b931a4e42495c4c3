#pragma once

// Which failure a piece of code raises, as a number a test can compare.
#include "runtime/failure.h"

inline constexpr int kNoFailure = -1;

template <typename F>
int failureOf(F f)
{
    try {
        f();
    } catch (const rt::Failure &e) {
        return int(e.kind());
    }
    return kNoFailure;
}
