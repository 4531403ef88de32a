#pragma once
// The program's entry on a given platform.
#include "platform/system/platform.h"

namespace divozar {

// Runs the bar from start-up to shut-down and returns the exit code (0 on
// every path the program takes itself).
int ProgramMain(Platform& platform);

}  // namespace divozar
