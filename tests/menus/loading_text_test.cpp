/*
 * Drives the loading panel inside the game's own scenes and reads what it shows frame by frame.
 * The configuration fixes how many frames a scene load takes, which makes progress predictable. A
 * test activates the panel first, then sends it a message naming a scene or asking for the active
 * one again, and steps the world until the scene changes.
 */
#include "menus/loading_text.h"
#include "game_fixture.h"
#include "level/game_manager.h"

namespace holdout::test {
namespace {

class LoadingPanelTest : public GameTest {
  protected:
    void open_level(int load_frames) {
        GameConfig config = default_game_config();
        config.loading.scene_load_frames = load_frames;
        make_world(config);
        load(kLevelScene);
        step();
    }
    loading_text& loader() { return *find("loading_panel")->get_component<loading_text>(); }
    void start_loading(MessageArg scene) {
        SceneObject* panel = find("loading_panel");
        panel->set_active(true);
        // An empty argument means reloading the active scene, which has a message of its own
        // without a scene name.
        if (std::holds_alternative<std::monostate>(scene)) {
            panel->send_message("start_loading_loaded");
        } else {
            panel->send_message("start_loading", scene);
        }
    }
};

TEST_F(LoadingPanelTest, AQuickLoadStillHoldsAt99PercentFor15Frames) {
    open_level(1);
    start_loading(std::string(kMainMenuScene));
    int frames_at_99 = 0;
    for (int i = 0; i < 60 && active_scene() == kLevelScene; ++i) {
        step();
        // The scene is checked again after the step, because the panel is gone once the menu has
        // replaced the level.
        if (active_scene() == kLevelScene && text("loading_panel/percentage") == "99%") ++frames_at_99;
    }
    EXPECT_EQ(active_scene(), kMainMenuScene);
    EXPECT_EQ(frames_at_99, loading_text::kHoldFrames);
}

TEST_F(LoadingPanelTest, BarAndPercentageFollowTheLoad) {
    open_level(6);
    start_loading(std::string(kMainMenuScene));
    step();  // the routine waits one frame, then starts the load and shows 0%
    EXPECT_EQ(text("loading_panel/percentage"), "0%");
    auto* bar = find("loading_panel/bar/fill")->get_component<Image>();
    struct Seen {
        float fill;
        std::string percent;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 5; ++i) {
        step();
        seen.push_back({bar->fill_amount, text("loading_panel/percentage")});
    }
    // The progress steps of a six-frame load: 0.15, 0.3, 0.45, 0.6, 0.75, then 0.9.
    EXPECT_FLOAT_EQ(seen[2].fill, 0.45f);
    // The text shows progress as a share of 0.9: 0.45 / 0.9 is 50%, and 0.75 / 0.9 is 83.3, shown
    // as 83%. The bar shows the raw progress until the load reaches 0.9.
    EXPECT_EQ(seen[2].percent, "50%");
    EXPECT_FLOAT_EQ(seen[4].fill, 0.75f);
    EXPECT_EQ(seen[4].percent, "83%");
    step();
    EXPECT_FLOAT_EQ(bar->fill_amount, 0.98f);
    EXPECT_EQ(text("loading_panel/percentage"), "99%");
}

TEST_F(LoadingPanelTest, ReloadingTheActiveLevelBuildsItAfresh) {
    open_level(1);
    // Set after the level was built, so only a rebuilt title can read "Mission 4".
    GameManager::level_no = 4;
    ObjectRef old_title(find("start_panel/window/title"));
    start_loading({});
    step(30);
    EXPECT_EQ(active_scene(), kLevelScene);
    EXPECT_FALSE(old_title.exists());
    EXPECT_EQ(text("start_panel/window/title"), "Mission 4");
}

TEST_F(LoadingPanelTest, ShowingThePanelHidesWhatItCovers) {
    make_world();
    load(kMainMenuScene);
    step();
    EXPECT_TRUE(active("main_menu_panel"));
    find("loading_panel")->set_active(true);
    // Checked without a step, since the covering happens during activation.
    EXPECT_FALSE(active("main_menu_panel"));
    EXPECT_FALSE(loader().loaded);
}

}  // namespace
}  // namespace holdout::test
