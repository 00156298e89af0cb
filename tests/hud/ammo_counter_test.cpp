// The ammunition counter: clip and reserve of the weapon in hand, reloading, running low, and
// nothing shown for a knife or without weapons.

#include <gtest/gtest.h>

#include "feedback_fixture.h"
#include "hud/ammo_counter.h"

namespace holdout::test {
namespace {

// The times fit the 60 frames a second of the tests: a shot every 6 frames and a reload of 60.
// Spread and recoil are zero because only the counting matters.
WeaponStats rifle(int clip = 30, int reserve = 90) {
    WeaponStats s;
    s.id = "rifle";
    s.clip_size = clip;
    s.reserve_ammo = reserve;
    s.fire_interval = 0.1f;
    s.reload_seconds = 1.f;
    s.spread_degrees = 0.f;
    s.recoil_degrees = 0.f;
    return s;
}

WeaponStats knife() {
    WeaponStats s;
    s.id = "knife";
    s.knife = true;
    s.automatic = false;
    return s;
}

class AmmoCounterTest : public FeedbackTest {
  protected:
    // Builds a player with the given weapons and a counter wired to them by hand, then runs a
    // frame so that the counter has shown its first values. The weapon listed first is the one in
    // hand.
    AmmoCounter& counter(std::vector<WeaponStats> weapons) {
        player_ = &spawn_player(std::move(weapons));
        SceneObject& o = ui_node("ammo");
        AmmoCounter& a = o.add_component<AmmoCounter>();
        SceneObject& panel = ui_node("panel", &o);
        clip_ = &ui_node("clip", &panel).add_component<Text>();
        reserve_ = &ui_node("reserve", &panel).add_component<Text>();
        a.weapons = Ref<WeaponManager>(player_->object().get_component<WeaponManager>());
        a.panel = ObjectRef(&panel);
        a.clip_text = Ref<Text>(clip_);
        a.reserve_text = Ref<Text>(reserve_);
        step();
        return a;
    }
    // Asks for a shot in each of `frames` frames.
    void fire(int frames) {
        // The step comes before the request, so the last request has had no frame after it.
        // Callers step once more before they read the counter.
        for (int i = 0; i < frames; ++i) {
            step();
            if (Weapon* w = player_->current_weapon()) w->fire_request();
        }
    }
    // The clip text sits under the panel, so hiding the panel makes this false even though the
    // text itself was never switched off.
    bool shown() const { return clip_->object().active_in_hierarchy(); }
    PlayerController* player_ = nullptr;
    Text* clip_ = nullptr;
    Text* reserve_ = nullptr;
};

struct CountCase {
    const char* what;
    int clip, reserve;
    int firing_frames;  // at 60 a second, a shot every 6 frames
    int settle_frames;
    const char* clip_shown;
    const char* reserve_shown;
    bool low;
};

TEST_F(AmmoCounterTest, TheClipAndReserveOfTheWeaponInHandAreShownAsTheyChange) {
    // Requests in frames 1 to 25 fire at 1, 7, 13, 19 and 25, so 30 rounds become 25. In 31 frames
    // six shots leave 2 of 8, exactly a quarter, which already counts as low. In 21 frames four
    // shots empty a clip of 4, and 90 further frames outlast the reload, which takes 4 from the
    // reserve: 90 becomes 86.
    const CountCase cases[] = {
        {"a full clip", 30, 90, 0, 1, "30", "/ 90", false},
        {"after five shots", 30, 90, 25, 1, "25", "/ 90", false},
        {"a quarter of the clip left is low", 8, 90, 31, 1, "2", "/ 90", true},
        {"an empty clip reloads by itself", 4, 90, 21, 1, "0", "RELOADING", true},
        {"the reload done, the reserve pays for it", 4, 90, 21, 90, "4", "/ 86", false},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world, and counter() then points the text and player members at its
        // objects; the old pointers are no longer valid.
        make_world();
        AmmoCounter& a = counter({rifle(c.clip, c.reserve)});
        fire(c.firing_frames);
        step(c.settle_frames);
        EXPECT_TRUE(shown());
        EXPECT_EQ(clip_->text, c.clip_shown);
        EXPECT_EQ(reserve_->text, c.reserve_shown);
        // Compared with the counter's own colours, so a change of palette does not break the test.
        EXPECT_EQ(clip_->color, c.low ? a.low : a.normal);
    }
}

TEST_F(AmmoCounterTest, AKnifeHidesTheCounterAndDrawingTheRifleBringsItBack) {
    counter({knife(), rifle()});
    auto* manager = player_->object().get_component<WeaponManager>();
    // The test means something only if the knife is in hand at the start, so it stops here
    // otherwise.
    ASSERT_TRUE(manager->current()->is_knife());
    step();
    EXPECT_FALSE(shown());
    manager->next();
    step();
    EXPECT_TRUE(shown());
    EXPECT_EQ(clip_->text, "30");
}

TEST_F(AmmoCounterTest, WithoutAWeaponManagerNothingIsShown) {
    AmmoCounter& a = counter({rifle()});
    // The weapon manager goes with the player's object. From here player_ points at a destroyed
    // object and must not be used, whereas the counter's Ref can be asked whether its target still
    // exists.
    player_->object().destroy();
    step(2);
    EXPECT_FALSE(a.weapons.exists());
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace holdout::test
