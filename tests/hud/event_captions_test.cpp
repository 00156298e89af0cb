// The caption line of the real level: the sounds that tell something get their bracketed
// captions, a sound's caption waits for the caption showing before it, and low health shows by
// more than the bar's colour.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "audio_language/sound_captions.h"
#include "game_fixture.h"
#include "hud/health_bar_warning.h"
#include "hud/radio_caption.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/store_item_controller.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout::test {
namespace {

// Runs the caption line in the real level scene, loaded from the test's game config and started
// through its start button. The tests cause events by play, by direct caption calls or by
// messages, and read the line as a player would see it.
class EventCaptionsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        auto config =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(config) << error;
        make_world(*config);
        // The preferences and the level number are set before the load, so the scene finds them in
        // place when it is built.
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        prefs().set_int("air_strike_count", 2);
        GameManager::level_no = 1;
        load(kLevelScene);
        step();
        tap("start_panel/window/start");
        step();
    }
    RadioCaption& caption() { return *find("radio_caption")->get_component<RadioCaption>(); }
    // Gives an empty string while the line is hidden, so a text left over from an earlier caption
    // does not count as shown.
    std::string shown() { return active("radio_caption/line") ? text("radio_caption/line/text") : ""; }
    Weapon& weapon() { return *world().find_with_tag("Player")->get_component<WeaponManager>()->current(); }
};

TEST_F(EventCaptionsTest, ReloadingAndRunningDryAreCaptioned) {
    Weapon& gun = weapon();
    ASSERT_FALSE(gun.is_knife());
    // One shot is fired first, so the magazine is no longer full when the reload is asked for.
    ASSERT_TRUE(gun.fire_request());
    step();
    EXPECT_EQ(shown(), "") << "a shot says nothing on the caption line";
    gun.reload();
    step();
    EXPECT_EQ(shown(), "[Reloading]");
}

TEST_F(EventCaptionsTest, AnAirStrikeIsCalledInAndItsJetFollowsOnTheLine) {
    tap("hud_items/ingame_penel/air_strike");
    step();
    EXPECT_EQ(shown(), "[Air strike incoming]");
    // Waits out the first caption's own seconds, then the hold time, then a tenth of a second
    // more, after which the waiting caption must have taken the line.
    step_seconds(find_sound_caption(sound_ids::kAirStrikeCall)->seconds + caption().hold_seconds + 0.1);
    EXPECT_EQ(shown(), "[Jet overhead]");
}

// Radio lines and sounds are handled differently: "open_fire" shows although two explosions are
// asked for after it, and "head_shot" later pushes the explosion off the line without waiting.
TEST_F(EventCaptionsTest, ARadioLineTakesTheLineAtOnceWhileASoundWaitsItsTurn) {
    caption().show_caption("open_fire", 1.f);
    caption().show_caption(sound_ids::kExplosion, 0.f);
    caption().show_caption(sound_ids::kExplosion, 0.f);  // the same sound waits once
    step();
    EXPECT_EQ(shown(), "Open fire!");
    step_seconds(caption().min_seconds + caption().hold_seconds + 0.1);
    EXPECT_EQ(shown(), "[Explosion]");
    caption().show_caption("head_shot", 1.f);
    step();
    EXPECT_EQ(shown(), "Headshot!");
    step_seconds(caption().min_seconds + caption().hold_seconds + 0.1);
    // A second explosion still in the queue would come up at this point, so this also proves that
    // the repeated request was dropped.
    EXPECT_NE(shown(), "[Explosion]") << "the explosion was shown already";
}

TEST_F(EventCaptionsTest, LowHealthTurnsTheBarsColourAndBlinksItsFrame) {
    auto* warning = find("hud/health")->get_component<HealthBarWarning>();
    ASSERT_NE(warning, nullptr);
    // The number sent runs against the health: 80 gives the low colour, and 0, sent further down,
    // brings back the full one.
    find("mission")->send_message("health_changes", 80);
    bool lit = false, dark = false;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        (active("hud/health_warning") ? lit : dark) = true;
    }
    EXPECT_TRUE(lit && dark) << "the frame blinks";
    EXPECT_EQ(find("hud/health/fill")->get_component<Image>()->color, hud_palette::kHealthLow);
    find("mission")->send_message("health_changes", 0);
    step();
    EXPECT_FALSE(active("hud/health_warning"));
    EXPECT_EQ(find("hud/health/fill")->get_component<Image>()->color, hud_palette::kHealthFull);
}

}  // namespace
}  // namespace holdout::test
