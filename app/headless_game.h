#pragma once

#include "app/options.h"

namespace app {

// Plays the game without a window: the saved progress in the data
// directory, the boot chain (or --scene), and frames at 1/60 s until the
// game quits or --frames have run. Returns the process exit code.
int run_headless(const Options& options);

}  // namespace app
