/*
 * Points themeFlag at the program's variable, or at a private one until set.
 */
#include "theme.h"

namespace forms {
namespace {
rt::Integer ownFlag = 0;
rt::Integer *current = &ownFlag;
} // namespace

void useThemeFlag(rt::Integer *flag)
{
    // Null returns to the private flag, so themeFlag never dereferences null.
    current = flag ? flag : &ownFlag;
}

rt::Integer &themeFlag()
{
    return *current;
}

} // namespace forms
