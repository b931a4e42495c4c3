#pragma once

#include "runtime/numbers.h"

// The program-wide state shared by the windows.
namespace Module1 {

// -1 once "Color Me" was chosen in this run, 0 at every start; never saved.
inline rt::Integer TemaColorMe = 0;

} // namespace Module1
