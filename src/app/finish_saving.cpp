/*
 * Turns the outcome of the last commit into the program's exit code and a message.
 */
#include "app/finish_saving.h"

#include <fmt/format.h>

namespace holdout {

namespace {

constexpr int kUnsavedExitCode = 2;

}  // namespace

int finish_saving(PrefsStore& prefs, int exit_code, std::ostream& errors) {
    if (prefs.commit_before_quit()) return exit_code;
    // Read after the commit attempt, so it counts only what that attempt left behind.
    const size_t unsaved = prefs.unsaved_changes();
    errors << fmt::format("holdout: {} {} to the progress could not be saved{}\n", unsaved,
                          unsaved == 1 ? "change" : "changes",
                          prefs.save_state() == PrefsStore::SaveState::NoSpace ? ": the device is full" : "");
    return exit_code == 0 ? kUnsavedExitCode : exit_code;
}

}  // namespace holdout
