#pragma once

#include "runtime/numbers.h"

namespace forms {

// Where the theme flag shared by the two windows lives: -1 once "Color Me" was chosen in
// this run, 0 before. The program points it at its own variable; until then a private one.
void useThemeFlag(rt::Integer *flag);
rt::Integer &themeFlag();

} // namespace forms
