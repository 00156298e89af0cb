// Program-run state and reset_run_state().

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/run_state.h"

namespace holdout {
namespace {

// Changes shared values of several types and checks that one reset_run_state() call returns them
// to the values they were constructed with. These statics live as long as the program and both
// tests use them, so each test assigns what it needs first.
struct Shared {
    static inline RunState<int> level_no{1};
    static inline RunState<bool> muted{false};
    static inline RunState<std::string> last_scene{"boot"};
    static inline RunState<float> volume{0.5f};
};

TEST(RunStateTest, ResetRestoresEveryInitialValue) {
    Shared::level_no = 4;
    ++Shared::level_no;
    Shared::muted = true;
    Shared::last_scene = "level";
    Shared::volume -= 0.25f;
    EXPECT_EQ(Shared::level_no.get(), 5);
    EXPECT_EQ(Shared::volume.get(), 0.25f);

    reset_run_state();
    EXPECT_EQ(Shared::level_no.get(), 1);
    EXPECT_FALSE(Shared::muted.get());
    EXPECT_EQ(Shared::last_scene.get(), "boot");
    EXPECT_EQ(Shared::volume.get(), 0.5f);
}

TEST(RunStateTest, StateThatNoLongerExistsIsNotReset) {
    {
        RunState<std::string> short_lived{"temporary"};
        // Changed and then destroyed before the reset, which must skip it and still restore the
        // live level_no from 9 to 1.
        short_lived = "changed";
    }
    Shared::level_no = 9;
    reset_run_state();
    EXPECT_EQ(Shared::level_no.get(), 1);
}

}  // namespace
}  // namespace holdout
