#pragma once
// The end of a run: the last commit, and an exit code that does not hide progress left unsaved.

#include <ostream>

#include "platform/engine/prefs_store.h"

namespace holdout {

// Commits what is left, waiting a little if need be. When changes stay unsaved it says how many on
// `errors` and returns 2 in place of 0; a run that failed already keeps its own code.
int finish_saving(PrefsStore& prefs, int exit_code, std::ostream& errors);

}  // namespace holdout
