#pragma once
// The program: set-up from the command line, then the frame loop with or without a window.

#include "app/app_options.h"

namespace holdout {

// Exit codes: 0 done, 1 a scenario failed, 2 bad set-up (options, data directory, config, font)
// or progress left unsaved at the end of an otherwise good run.
int run_app(const AppOptions& options);

}  // namespace holdout
