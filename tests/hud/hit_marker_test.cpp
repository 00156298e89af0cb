// The hit marker: a tick for a hit, a fading cross for a kill, which outranks ticks, and one
// sound for each, once a frame however many pellets land.

#include <gtest/gtest.h>

#include <vector>

#include "feedback_fixture.h"
#include "hud/hit_marker.h"

namespace holdout::test {
namespace {

class HitMarkerTest : public FeedbackTest {
  protected:
    // Builds the marker node with its two child marks and the audio source, wires them by
    // reference and runs one frame before a test reports a hit. kill_image_ is set on each call,
    // so it points at the cross of the newest marker.
    HitMarker& marker() {
        SceneObject& o = ui_node("hit_marker");
        HitMarker& m = o.add_component<HitMarker>();
        SceneObject& hit = ui_node("hit", &o);
        ui_image("tick", &hit);
        SceneObject& kill = ui_node("kill", &o);
        kill_image_ = &ui_image("cross", &kill);
        m.hit_mark = ObjectRef(&hit);
        m.kill_mark = ObjectRef(&kill);
        m.audio = Ref<AudioSource>(&o.add_component<AudioSource>());
        step();
        return m;
    }
    Image* kill_image_ = nullptr;
};

// The two reports differ only in the second flag, which is what turns a hit into a kill.
constexpr HitReport kHit{false, false};
constexpr HitReport kKill{false, true};

struct MarkCase {
    const char* what;
    std::vector<HitReport> first;  // landed together in one frame
    // Read only when `later` has entries; rows without a second landing leave it at 0.
    double later_at;               // seconds after the first frame
    std::vector<HitReport> later;  // landed then
    // Counted from the same moment as later_at, so it must not be the smaller of the two.
    double look_at;                // seconds after the first frame
    bool hit_shown, kill_shown;
    std::vector<std::string> sounds;
};

TEST_F(HitMarkerTest, HitsTickBrieflyKillsShowTheirOwnMarkAndOutrankTicks) {
    const MarkCase cases[] = {
        {"a hit shows the tick", {kHit}, 0, {}, 0.05, true, false, {"hit_tick"}},
        {"the tick is gone soon after", {kHit}, 0, {}, 0.3, false, false, {"hit_tick"}},
        {"eight pellets in one frame sound once",
         std::vector<HitReport>(8, kHit),
         0,
         {},
         0.05,
         true,
         false,
         {"hit_tick"}},
        {"a kill shows its own mark, not the tick", {kKill}, 0, {}, 0.1, false, true, {"kill_confirm"}},
        {"the last pellet kills: the kill wins",
         {kHit, kHit, kKill},
         0,
         {},
         0.1,
         false,
         true,
         {"hit_tick", "kill_confirm"}},
        {"a hit on another enemy during a kill's mark leaves the kill",
         {kKill},
         0.1,
         {kHit},
         0.15,
         false,
         true,
         {"kill_confirm"}},
        {"the kill mark is gone after its time", {kKill}, 0, {}, 0.7, false, false, {"kill_confirm"}},
        {"a later hit ticks again", {kHit}, 0.3, {kHit}, 0.35, true, false, {"hit_tick", "hit_tick"}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A row lists only its own sounds and marks, so it needs a new world and a new marker.
        make_world();
        HitMarker& m = marker();
        for (const HitReport& h : c.first) m.hit_landed(h);
        double t = 0.0;
        if (!c.later.empty()) {
            step_seconds(c.later_at);
            t = c.later_at;
            for (const HitReport& h : c.later) m.hit_landed(h);
        }
        // Steps just the time still missing: with later_at 0.1 and look_at 0.15, another 0.05
        // seconds.
        step_seconds(c.look_at - t);
        EXPECT_EQ(m.showing_hit(), c.hit_shown);
        EXPECT_EQ(m.showing_kill(), c.kill_shown);
        EXPECT_EQ(played, c.sounds);
    }
}

TEST_F(HitMarkerTest, TheKillMarkHoldsThenFades) {
    HitMarker& m = marker();
    m.hit_landed(kKill);
    // The alpha is still full at 0.2 seconds, and at 0.4 it must lie strictly between 0 and 0.6.
    step_seconds(0.2);
    EXPECT_FLOAT_EQ(kill_image_->color.a, 1.f);
    step_seconds(0.2);
    EXPECT_GT(kill_image_->color.a, 0.f);
    EXPECT_LT(kill_image_->color.a, 0.6f);
    // A new kill shows it at full strength again.
    m.hit_landed(kKill);
    // No frame runs after the second kill, so hit_landed itself must restore the alpha.
    EXPECT_FLOAT_EQ(kill_image_->color.a, 1.f);
}

}  // namespace
}  // namespace holdout::test
