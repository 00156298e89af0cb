// The level selection of the real menu scene: from the play button to the level's start.

#include <string>
#include <vector>

#include "audio_language/game_manager1.h"
#include "game_fixture.h"
#include "level/game_manager.h"
#include "menus/level_next_controller.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// Remembers the interface sounds the main camera is asked for.
class SoundRequests final : public Component {
  public:
    std::vector<std::string> names;
    bool receive_message(std::string_view name, const MessageArg&) override {
        names.emplace_back(name);
        return true;
    }
};

const std::string kPanel(names::kLevelSelectionPanel);
const std::string kGrid(names::kLevelGrid);
// Built from kGrid, which must stay above it: globals in one file are initialised in the order
// they are written.
const std::string kPage = kGrid + "/page";

class MenuLevelSelectionTest : public GameTest {
  protected:
    void open_menu(int levels_unlocked) {
        make_world();
        // Stored before the load, so the menu finds the progress already there when it starts.
        prefs().set_int(std::string(keys::kLevelsUnlocked), levels_unlocked);
        load(kMainMenuScene);
        step();
        // Added once the scene is loaded, so that it sits on the menu's own camera. The camera
        // owns it; the fixture only keeps a pointer.
        sounds_ = &world().main_camera()->add_component<SoundRequests>();
    }
    level_next_controller& grid() { return *find(kGrid)->get_component<level_next_controller>(); }
    std::string page_label() { return text(kGrid + "/page_number"); }
    // Drags a finger across the screen in canvas units, a few frames each way.
    void swipe(Vec2 from, Vec2 to) {
        Input& input = world().input();
        input.touch_down(4, canvas_to_screen(world(), from));
        step();
        // Moves in quarters with a frame after each: a swipe of -60 passes -15, -30 and -45, so
        // the menu sees a drag and not a jump.
        for (int i = 1; i <= 4; ++i) {
            input.touch_move(4, canvas_to_screen(world(), from + (to - from) * (i / 4.f)));
            step();
        }
        input.touch_up(4, canvas_to_screen(world(), to));
        step(2);
    }

    SoundRequests* sounds_ = nullptr;
};

TEST_F(MenuLevelSelectionTest, PlayShowsTheGridOnThePageOfTheNextLevel) {
    open_menu(12);
    EXPECT_FALSE(active(kPanel));
    tap(std::string(names::kPlayButton));
    EXPECT_TRUE(active(kPanel));
    EXPECT_FALSE(active("main_menu_panel"));
    // Pages hold ten levels, so level 12 is the second slot of page 2. Slot 1 is level 11, already
    // open, and slot 3 is level 13, still locked.
    EXPECT_EQ(page_label(), "Page 2 / 6");
    EXPECT_EQ(text(kPage + "/slot_2/current/number"), "12");
    EXPECT_TRUE(active(kPage + "/slot_2/current"));
    EXPECT_TRUE(active(kPage + "/slot_1/face"));
    EXPECT_TRUE(active(kPage + "/lock_3"));
    EXPECT_FALSE(active(kPage + "/slot_3"));
}

TEST_F(MenuLevelSelectionTest, TheLevelsButtonStartsThatLevel) {
    open_menu(12);
    tap(std::string(names::kPlayButton));
    tap(kPage + "/slot_1");
    // Slot numbers start again on each page: slot 1 of page 2 is level 10 + 1.
    EXPECT_EQ(GameManager::level_no, 11);
    EXPECT_FALSE(active(kPanel));
    EXPECT_TRUE(active("loading_panel"));
}

TEST_F(MenuLevelSelectionTest, ALockedLevelOnlySoundsTheLock) {
    open_menu(3);
    tap(std::string(names::kPlayButton));
    // Forgets the sound requests made by opening the panel, so the exact comparison sees the
    // lock's tap alone.
    sounds_->names.clear();
    tap(kPage + "/lock_4");
    EXPECT_EQ(sounds_->names, std::vector<std::string>{"LockButton"});
    EXPECT_EQ(GameManager::level_no, 1);
    EXPECT_TRUE(active(kPanel));
    EXPECT_FALSE(active("loading_panel"));
}

TEST_F(MenuLevelSelectionTest, BackReturnsToTheMainPanel) {
    open_menu(1);
    tap(std::string(names::kPlayButton));
    tap(kPanel + "/back");
    EXPECT_FALSE(active(kPanel));
    EXPECT_TRUE(active("main_menu_panel"));
}

TEST_F(MenuLevelSelectionTest, NextFromALevelOpensTheLevelSelection) {
    make_world();
    prefs().set_int(std::string(keys::kLevelsUnlocked), 7);
    // Set before the load: with it the scene comes up on the level selection without a tap on
    // play.
    GameManager1::make_weapon_selection = true;
    load(kMainMenuScene);
    step();
    EXPECT_TRUE(active(kPanel));
    EXPECT_FALSE(active("main_menu_panel"));
    EXPECT_TRUE(active(kPage + "/slot_7/current"));
}

TEST_F(MenuLevelSelectionTest, TheButtonsTurnThePagesRoundBothWays) {
    open_menu(2);
    tap(std::string(names::kPlayButton));
    tap(kGrid + "/previous");
    EXPECT_EQ(page_label(), "Page 6 / 6");
    // The last page holds levels 51 to 55 only, so its sixth place shows neither a level nor a
    // lock, while the fifth is level 55, locked here.
    EXPECT_FALSE(active(kPage + "/slot_6"));
    EXPECT_FALSE(active(kPage + "/lock_6"));
    EXPECT_TRUE(active(kPage + "/lock_5"));
    tap(std::string(names::kLevelGridNext));
    EXPECT_EQ(page_label(), "Page 1 / 6");
}

TEST_F(MenuLevelSelectionTest, ASwipeThatBeginsOnALevelTurnsThePageAndStartsNothing) {
    open_menu(55);
    tap(std::string(names::kPlayButton));
    EXPECT_EQ(page_label(), "Page 6 / 6");
    // Level 53 is unlocked, so a plain tap here would start it. That level_no stays 1 shows the
    // drag was not taken for a tap.
    Vec2 on_level = ui_rect(*find(kPage + "/slot_3"))->center();
    swipe(on_level, on_level + Vec2{-60, 0});
    EXPECT_EQ(page_label(), "Page 1 / 6");
    EXPECT_EQ(GameManager::level_no, 1);
    EXPECT_TRUE(active(kPanel));
}

TEST_F(MenuLevelSelectionTest, LaterMissionSlotsSayTheyReplayTheSameLevels) {
    // 60 lies past the 55 levels of the first mission slot, which opens slot_2 but not slot_3.
    open_menu(60);
    tap(std::string(names::kPlayButton));
    EXPECT_TRUE(active(kPanel + "/missions/slot_2/open"));
    EXPECT_FALSE(active(kPanel + "/missions/slot_3/open"));
    EXPECT_TRUE(active(kPanel + "/missions/slot_3/locked/lock"));
    // The wording is checked on both faces of each slot, including the one that is hidden.
    for (const char* slot : {"slot_2", "slot_3"})
        for (const char* face : {"open", "locked"})
            EXPECT_EQ(text(kPanel + "/missions/" + slot + "/" + face + "/levels"), "Replays levels 1-55");
}

}  // namespace
}  // namespace holdout::test
