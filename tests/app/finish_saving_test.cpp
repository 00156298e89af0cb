/*
 * Checks the exit code and the message at the end of a run when progress could not be written.
 * Each case opens a real store on a simulated disk, saves one value, fills the disk and makes
 * further changes. It then passes the store and the run's own exit code to finish_saving.
 */
#include "app/finish_saving.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/engine/limited_disk.h"
#include "platform/engine/log.h"

namespace holdout {
namespace {

namespace fs = std::filesystem;

struct EndCase {
    const char* what;
    int unsaved;  // changes made once the disk is full
    int run_exit_code;
    int exit_code;
    const char* says;
};

TEST(FinishSaving, UnsavedProgressTurnsASuccessfulExitIntoAFailureThatSaysHowMuch) {
    const std::vector<EndCase> cases = {
        {"all saved", 0, 0, 0, ""},
        {"all saved after a failed scenario", 0, 1, 1, ""},
        {"one change lost", 1, 0, 2,
         "holdout: 1 change to the progress could not be saved: the device is full\n"},
        {"three changes lost", 3, 0, 2,
         "holdout: 3 changes to the progress could not be saved: the device is full\n"},
        {"changes lost after a failed scenario", 2, 1, 1,
         "holdout: 2 changes to the progress could not be saved: the device is full\n"},
    };
    // The process number keeps test processes running side by side apart.
    const fs::path dir = fs::temp_directory_path() / fmt::format("holdout-finish-saving-test-{}", getpid());
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        LimitedDisk disk;
        LogCapture log;
        std::string error;
        std::unique_ptr<PrefsStore> store = PrefsStore::open_file(dir / "prefs.db", &error);
        ASSERT_NE(store, nullptr) << error;
        store->set_int("coins", 5);
        // Saved while there is still room, so coins is not among the changes reported as lost.
        store->commit();
        disk.set_free_bytes(0);
        // The first change sets kill_0 to 0, and it counts as a change all the same.
        for (int i = 0; i < c.unsaved; ++i) store->set_int(fmt::format("kill_{}", i), i);

        std::ostringstream errors;
        // Lost progress turns 0 into 2, but a failed run keeps its own 1.
        EXPECT_EQ(finish_saving(*store, c.run_exit_code, errors), c.exit_code);
        EXPECT_EQ(errors.str(), c.says);
        // Lifts the limit before the store is destroyed at the end of the loop body.
        disk.make_unlimited();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace holdout
