#pragma once

// The state of the program run by the form runtime, as the tests look at it and play several
// programs in one process. The runtime (application.cpp) keeps it; the program itself never
// asks.

namespace rt {

// Whether the program has been told to end, and with which status.
bool programEnded();
int exitStatus();
// Clears the ended state, so that a test can play several programs in one process.
void resetProgram();

} // namespace rt
