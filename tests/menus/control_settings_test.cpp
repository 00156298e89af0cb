// The settings' sliders and switches on the menu's settings page, and what they store.

#include "progress/control_settings.h"
#include "audio_language/game_manager1.h"
#include "game_fixture.h"
#include "platform/engine/ui/slider.h"

namespace holdout::test {
namespace {

// Drives the settings page of the main menu scene and compares what a slider or switch shows with
// what the prefs store holds. The fixture puts stored values in place, loads the menu and opens
// the panel; the tests then move controls and read back the keys, the captions and the volumes
// published for the audio. The two model tests at the end need no scene: they check the walk speed
// formula and the range limits on ControlSettings directly, the latter with a store in memory.
constexpr const char* kPage = "setting_menu_panel/controls/";

class ControlSettingsTest : public GameTest {
  protected:
    // The callback runs after make_world, which provides the prefs, and before the scene loads, so
    // that the panel opens on the values it wrote.
    void open_settings(const std::function<void(PrefsStore&)>& before = {}) {
        make_world();
        if (before) before(prefs());
        load(kMainMenuScene);
        step();
        tap("main_menu_panel/settings");
        step();
        ASSERT_TRUE(active("setting_menu_panel"));
    }
    Slider& slider(const std::string& name) {
        SceneObject* o = find(std::string(kPage) + name + "/slider");
        EXPECT_NE(o, nullptr) << name;
        return *o->get_component<Slider>();
    }
};

// The sliders run from 0 to 1 and map linearly onto their setting. Sensitivity is twice the
// position with a floor of 0.1, field of view is 60 + 30 × position, and interface scale is 0.8 +
// 0.5 × position, so the default scale of 1.0 shows at 0.4.
TEST_F(ControlSettingsTest, TheSlidersShowAndStoreTheirKeysWithinTheirRanges) {
    struct Case {
        const char* what;
        std::function<void(PrefsStore&)> stored;  // before the panel opens
        const char* slider;
        float shows;                // on opening
        // Optional because 0 is a real move to the left end; nullopt checks the opening state
        // alone.
        std::optional<float> move;  // then the slider moves here
        const char* key;
        float stores;
        float slider_after;
    };
    const Case cases[] = {
        {"fresh boot: sensitivity 0.5 sits at a quarter",
         [](PrefsStore& p) { p.set_float("sen_value", 0.5f); }, "sensitivity", 0.25f, std::nullopt,
         "sen_value", 0.5f, 0.25f},
        {"sensitivity missing: 1.0 stored, the slider halfway",
         {},
         "sensitivity",
         0.5f,
         std::nullopt,
         "sen_value",
         1.f,
         0.5f},
        {"sensitivity at 0 stores the floor 0.1 and shows 0.05",
         {},
         "sensitivity",
         0.5f,
         0.f,
         "sen_value",
         0.1f,
         0.05f},
        {"sensitivity at the right end stores 2", {}, "sensitivity", 0.5f, 1.f, "sen_value", 2.f, 1.f},
        {"music volume missing: 0.5", {}, "music_volume", 0.5f, 0.8f, "music_value", 0.8f, 0.8f},
        {"sound volume to silence", {}, "sound_volume", 0.5f, 0.f, "sound_value", 0.f, 0.f},
        {"walk speed missing: 0.5", {}, "walk_speed", 0.5f, 1.f, "PlayerSen", 1.f, 1.f},
        {"walk speed to the left end stores 0", {}, "walk_speed", 0.5f, 0.f, "PlayerSen", 0.f, 0.f},
        {"field of view across 60 … 90", {}, "field_of_view", 0.f, 1.f, "field_of_view", 90.f, 1.f},
        {"interface scale across 80 … 130 %", {}, "ui_scale", 0.4f, 0.f, "ui_scale", 0.8f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_run_state();
        open_settings(c.stored);
        Slider& s = slider(c.slider);
        EXPECT_NEAR(s.value(), c.shows, 1e-5f);
        if (c.move) s.set_value(*c.move);
        EXPECT_NEAR(prefs().get_float(c.key), c.stores, 1e-5f);
        // Read again after the move because the floor pushes the slider back: moved to 0,
        // sensitivity stores 0.1 and the slider then stands at 0.1 / 2 = 0.05.
        EXPECT_NEAR(s.value(), c.slider_after, 1e-5f);
    }
}

TEST_F(ControlSettingsTest, TheVolumeSlidersPublishTheVolumeForTheAudio) {
    // Two different values, neither of them the default 0.5, so that swapped channels or an
    // ignored store would show.
    open_settings([](PrefsStore& p) {
        p.set_float("music_value", 0.3f);
        p.set_float("sound_value", 0.7f);
    });
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.3f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.7f);
    // A move must reach the published volume at once, without a frame step or a reopened panel.
    slider("music_volume").set_value(0.f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.f);
}

TEST_F(ControlSettingsTest, TheSwitchesFlipTheirKeysAndSayWhatIsStored) {
    struct Case {
        const char* name;
        const char* key;
        int before, after;
        const char* shown_before;
        const char* shown_after;
    };
    const Case cases[] = {
        {"invert_look", "invert_look", 0, 1, "OFF", "ON"},
        {"left_handed", "left_handed", 0, 1, "OFF", "ON"},
        {"fps_cap", "fps_cap", 60, 30, "60 FPS", "30 FPS"},
        {"vibration", "vibration", 1, 0, "ON", "OFF"},
    };
    open_settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(kPage) + c.name;
        // The starting value is also passed as the fallback, so a key that has not been written
        // yet passes as well as one that holds this value.
        EXPECT_EQ(prefs().get_int(c.key, c.before), c.before);
        EXPECT_EQ(text(path + "/state"), c.shown_before);
        tap(path);
        EXPECT_EQ(prefs().get_int(c.key), c.after);
        EXPECT_EQ(text(path + "/state"), c.shown_after);
    }
}

// The speed is 19 × setting, held between 4.75 and 19. 0.5 gives 9.5, 0.25 lands exactly on the
// lower limit, and 0 or -3 stay at 4.75 so the player can still walk.
TEST(ControlSettingsModel, WalkSpeedIsTheSettingTimesNineteenAndNeverStops) {
    struct Case {
        float setting;
        float speed;
    };
    const Case cases[] = {{1.f, 19.f},  {0.5f, 9.5f},  {0.25f, 4.75f},
                          {0.f, 4.75f}, {-3.f, 4.75f}, {7.f, 19.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_FLOAT_EQ(ControlSettings::walk_speed_for(c.setting), c.speed);
    }
}

TEST(ControlSettingsModel, StoredValuesOutOfRangeReadAsTheNearestAllowed) {
    auto prefs = PrefsStore::open_in_memory();
    ControlSettings fresh = ControlSettings::load(*prefs);
    EXPECT_FLOAT_EQ(fresh.look_scale(), 1.f) << "the default keeps today's look speed";
    EXPECT_TRUE(fresh.vibration);
    EXPECT_EQ(fresh.fps_cap, 60);
    // Four values outside their ranges: 9 is above the sensitivity limit of 2, 10 below the
    // narrowest view of 60, 4 above the scale limit of 1.3, and 12 is neither of the two frame
    // caps, 30 and 60.
    prefs->set_float("sen_value", 9.f);
    prefs->set_float("field_of_view", 10.f);
    prefs->set_float("ui_scale", 4.f);
    prefs->set_int("fps_cap", 12);
    ControlSettings odd = ControlSettings::load(*prefs);
    EXPECT_FLOAT_EQ(odd.sensitivity, 2.f);
    // The look scale grows faster than the setting: sensitivity 1 gives 1, as checked above, while
    // the limit of 2 gives 4.
    EXPECT_FLOAT_EQ(odd.look_scale(), 4.f);
    EXPECT_FLOAT_EQ(odd.field_of_view, 60.f);
    EXPECT_FLOAT_EQ(odd.ui_scale, 1.3f);
    EXPECT_EQ(odd.fps_cap, 30);
}

}  // namespace
}  // namespace holdout::test
