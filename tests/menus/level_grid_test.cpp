// The mission slots and the two level grids, on small hand-built panels.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "menus/level_next_controller.h"
#include "menus/level_selection_locking.h"
#include "menus/level_swipe_area.h"
#include "menus/level_unlocked_handler.h"
#include "menus/mission_sel_locking.h"
#include "platform/engine/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// Checks which levels and missions appear open, locked or highlighted for a given number of
// unlocked levels, and how the paged grid turns. The fixture owns a world with an empty scene;
// tests store the unlocked count, build a panel while it is inactive, and activate it so that the
// component reads the count and fills its slots. The helpers faces() and levels() turn a grid into
// short strings, which the tables of cases compare. Swipes are sent through the world's input and
// reach the grid through a separate swipe area.
class LevelGridTest : public ::testing::Test {
  protected:
    LevelGridTest() : world_(std::make_unique<World>(PrefsStore::open_in_memory())) {
        reset_run_state();
        world_->scenes().register_scene("menu", [](Scene&) {});
        world_->scenes().load("menu");
    }
    ~LevelGridTest() override {
        // The world goes first, so that none of its objects is still alive when the run state is
        // reset for the next test.
        world_.reset();
        reset_run_state();
    }
    Scene& scene() { return *world_->scenes().active_scene(); }
    // Call this before activating a grid or the mission slots, which choose what to show when they
    // open.
    void unlock(int levels) { world_->prefs().set_int(std::string(keys::kLevelsUnlocked), levels); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->step(1.0 / 60.0);
            // The input moves on to its next frame after the world has stepped, so events sent
            // before step() are seen by that step and are not taken as new in the one after.
            world_->input().begin_frame();
        }
    }

    // A paged grid with `per_page` slots, built inactive; each open button has its two faces.
    level_next_controller& paged_grid(int per_page) {
        SceneObject& root = scene().create_object("grid");
        // Kept inactive until every slot is filled in. open_paged_grid activates it, and that is
        // when the grid picks its page.
        root.set_active(false);
        auto& grid = root.add_component<level_next_controller>();
        SceneObject& page = scene().create_object("page", &root);
        page.add_component<Animator>();
        grid.PanelToOpen = ObjectRef(&page);
        // Slots count from 1, so there is one element more than the page has slots, and index 0
        // stays empty.
        grid.unlocked_levels.resize(per_page + 1);
        grid.locked_levels.resize(per_page + 1);
        for (int slot = 1; slot <= per_page; ++slot) {
            SceneObject& open = scene().create_object("open_" + std::to_string(slot), &page);
            auto& handler = open.add_component<LevelUnlockedHandler>();
            // The order of creation matters: faces() takes child 0 as the ordinary face and child
            // 1 as the one for the highest open level.
            SceneObject& face = scene().create_object("face", &open);
            SceneObject& current = scene().create_object("current", &open);
            handler.MyText = Ref<Text>(&face.add_component<Text>());
            handler.MyOpenText = Ref<Text>(&current.add_component<Text>());
            grid.unlocked_levels[slot] = ObjectRef(&open);
            grid.locked_levels[slot] =
                ObjectRef(&scene().create_object("locked_" + std::to_string(slot), &page));
        }
        return grid;
    }
    level_next_controller& open_paged_grid(int per_page, int levels_unlocked) {
        unlock(levels_unlocked);
        level_next_controller& grid = paged_grid(per_page);
        grid.object().set_active(true);
        return grid;
    }

    // One letter per slot: H the highest open level, O open, L locked, - hidden.
    static std::string faces(const level_next_controller& grid) {
        std::string out;
        for (size_t slot = 1; slot < grid.unlocked_levels.size(); ++slot) {
            SceneObject* open = grid.unlocked_levels[slot].get();
            SceneObject* locked = grid.locked_levels[slot].get();
            bool shown = open->active_self(), lock = locked->active_self();
            // A broken state is returned as a sentence in place of the letters, so the comparison
            // in the test fails and prints the slot concerned.
            if (shown && lock) return "open and locked at once in slot " + std::to_string(slot);
            // An open button must show exactly one of its two faces; both on or both off is an
            // error.
            if (shown && open->children()[0]->active_self() == open->children()[1]->active_self())
                return "both faces alike in slot " + std::to_string(slot);
            // The lock is asked first, then hidden, then which face is on. With 12 levels open and
            // five slots, page 3 reads "OHLLL": 11 open, 12 the highest, 13 to 15 locked.
            out += lock ? 'L' : !shown ? '-' : open->children()[1]->active_self() ? 'H' : 'O';
        }
        return out;
    }
    // Lists the level numbers of the open slots, separated by spaces; locked and hidden slots are
    // left out. Both text faces must show the handler's own level, or a message naming the slot is
    // returned instead.
    static std::string levels(const level_next_controller& grid) {
        std::string out;
        for (size_t slot = 1; slot < grid.unlocked_levels.size(); ++slot) {
            SceneObject* open = grid.unlocked_levels[slot].get();
            if (!open->active_self()) continue;
            auto* handler = open->get_component<LevelUnlockedHandler>();
            if (handler->MyText->text != std::to_string(handler->MyLevel) ||
                handler->MyOpenText->text != handler->MyText->text)
                return "texts differ from the level in slot " + std::to_string(slot);
            out += (out.empty() ? "" : " ") + std::to_string(handler->MyLevel);
        }
        return out;
    }

    std::unique_ptr<World> world_;
};

// A mission spans 55 levels, and the result is the unlocked count less 55 for each earlier
// mission, never below 0: 60 unlocked leaves 5 in mission 1, and 109 leaves 0 in mission 2. There
// is no upper limit, so 200 unlocked gives 200 for mission 0.
TEST(MissionUnlockCount, CountsTheOpenLevelsOfAMission) {
    struct Case {
        int unlocked, mission, open;
    } cases[] = {
        {1, 0, 1},  {54, 0, 54}, {55, 0, 55},   {56, 0, 56}, {200, 0, 200}, {54, 1, 0},
        {55, 1, 0}, {60, 1, 5},  {110, 1, 110}, {109, 2, 0}, {111, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mission_sel_locking::unlocked_in_mission(c.unlocked, c.mission), c.open)
            << "levels_unlocked " << c.unlocked << ", mission " << c.mission;
}

// Five slots make 55 / 5 = 11 pages, and the page is the highest open level divided by five,
// rounded up: level 5 is still on page 1, level 6 opens page 2, and level 12 is the second slot of
// page 3. From 56 on there is no such level, so the grid starts at page 1.
TEST_F(LevelGridTest, PagedGridOpensOnThePageOfTheHighestOpenLevel) {
    struct Case {
        int unlocked;
        int page;
        std::string faces;
        std::string levels;
    } cases[] = {
        {1, 1, "HLLLL", "1"},
        {5, 1, "OOOOH", "1 2 3 4 5"},
        {6, 2, "HLLLL", "6"},
        {12, 3, "OHLLL", "11 12"},
        {55, 11, "OOOOH", "51 52 53 54 55"},
        // Past the last level every level is open and none is the next to play.
        {56, 1, "OOOOO", "1 2 3 4 5"},
        {110, 1, "OOOOO", "1 2 3 4 5"},
    };
    for (const Case& c : cases) {
        level_next_controller& grid = open_paged_grid(5, c.unlocked);
        SCOPED_TRACE("levels_unlocked " + std::to_string(c.unlocked));
        EXPECT_EQ(grid.TotalPanels, 11);
        EXPECT_EQ(grid.count, c.page);
        EXPECT_EQ(faces(grid), c.faces);
        EXPECT_EQ(levels(grid), c.levels);
        EXPECT_TRUE(grid.PanelToOpen->active_self());
        // The grid is removed and a frame passes before the next case builds its own in the same
        // scene.
        grid.object().destroy();
        step();
    }
}

TEST_F(LevelGridTest, PagesWrapAtBothEnds) {
    level_next_controller& grid = open_paged_grid(5, 12);
    auto* page = grid.PanelToOpen->get_component<Animator>();
    struct Turn {
        bool next;
        int from, to;
    } turns[] = {{true, 11, 1}, {false, 1, 11}, {true, 3, 4}, {false, 3, 2}};
    for (const Turn& t : turns) {
        // Puts the grid on the starting page directly, so a row does not depend on where the one
        // before it ended.
        grid.CheckLoackUnlock(t.from);
        t.next ? grid.next_btn_click() : grid.pre_btn_click();
        EXPECT_EQ(grid.count, t.to) << (t.next ? "next" : "previous") << " from page " << t.from;
        // Reading the trigger also uses it up, so one left from an earlier turn cannot satisfy a
        // later row.
        EXPECT_TRUE(page->consume_trigger(t.next ? "next" : "pre"));
        EXPECT_TRUE(grid.PanelToOpen->active_self());
    }
    // After wrapping from the last page to the first, the slots must be filled anew: page 11 was
    // all locked, page 1 is all open. None is highlighted, as the highest open level, 12, is on
    // page 3.
    grid.CheckLoackUnlock(11);
    grid.next_btn_click();
    EXPECT_EQ(levels(grid), "1 2 3 4 5");
    EXPECT_EQ(faces(grid), "OOOOO");
}

// The page count is 55 divided by the slots per page, rounded up. With eight per page that is 7
// pages; six full ones hold 48 levels, so the last has 7 open slots and hides one.
TEST_F(LevelGridTest, ALastPageThatIsNotFullHidesItsSpareSlots) {
    struct Case {
        int per_page, pages;
        std::string last_page;
    } cases[] = {
        {5, 11, "OOOOH"},
        {10, 6, "OOOOH-----"},
        {20, 3, "OOOOOOOOOOOOOOH-----"},
        {8, 7, "OOOOOOH-"},
    };
    for (const Case& c : cases) {
        level_next_controller& grid = open_paged_grid(c.per_page, 55);
        SCOPED_TRACE(std::to_string(c.per_page) + " per page");
        EXPECT_EQ(grid.TotalPanels, c.pages);
        EXPECT_EQ(grid.count, c.pages);  // level 55 is on the last page
        EXPECT_EQ(faces(grid), c.last_page);
        // Wrapping to page 1 and back shows that spare slots, used on a full page, are hidden
        // again on return.
        grid.next_btn_click();
        EXPECT_EQ(grid.count, 1);
        grid.pre_btn_click();
        EXPECT_EQ(faces(grid), c.last_page);
        grid.object().destroy();
        step();
    }
}

TEST_F(LevelGridTest, APageOutOfRangeShowsTheNearestOneAndSaysSo) {
    // With 60 unlocked every level is open, so levels() lists all five numbers of whichever page
    // is shown.
    level_next_controller& grid = open_paged_grid(5, 60);
    struct Case {
        int asked, shown;
        std::string levels;
    } cases[] = {
        {0, 1, "1 2 3 4 5"}, {-4, 1, "1 2 3 4 5"}, {12, 11, "51 52 53 54 55"}, {99, 11, "51 52 53 54 55"}};
    for (const Case& c : cases) {
        LogCapture log;
        grid.CheckLoackUnlock(c.asked);
        EXPECT_EQ(grid.count, c.shown) << "page " << c.asked;
        EXPECT_EQ(levels(grid), c.levels) << "page " << c.asked;
        // One log line for each bad request, which names the valid range of 1 to 11.
        EXPECT_EQ(log.count("is not one of 1 to 11"), 1) << "page " << c.asked;
    }
    // A page within the range must be accepted silently, so the log line cannot simply come with
    // every call.
    LogCapture log;
    grid.CheckLoackUnlock(4);
    EXPECT_EQ(log.count("is not one of"), 0);
}

// A swipe to the left brings the next page and one to the right the previous, with finger or mouse
// alike. The sideways part must outweigh the vertical: 100 across and 300 up leaves page 3 in
// place. As in the armory, the logged side is the opposite of the movement.
TEST_F(LevelGridTest, ASidewaysSwipeTurnsThePage) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool mouse;
        int page;  // from page 3
        const char* line;
    } cases[] = {
        {"finger to the left", {900, 300}, {500, 320}, false, 4, "right swipe"},
        {"finger to the right", {400, 300}, {800, 260}, false, 2, "left swipe"},
        {"mouse to the left", {900, 300}, {600, 300}, true, 4, "right swipe"},
        {"mouse to the right", {300, 300}, {700, 300}, true, 2, "left swipe"},
        {"mostly upward", {600, 200}, {700, 500}, false, 3, nullptr},
        {"mostly downward", {600, 500}, {650, 200}, false, 3, nullptr},
        {"a tap", {600, 300}, {600, 300}, false, 3, nullptr},
    };
    level_next_controller& grid = open_paged_grid(5, 12);
    SceneObject& area = scene().create_object("swipe_area");
    // The swipe area is an object of its own and turns the grid through this reference, which must
    // be set before the first step.
    area.add_component<LevelSwipeArea>().grid = Ref<level_next_controller>(&grid);
    for (const Case& c : cases) {
        grid.CheckLoackUnlock(3);
        LogCapture log;
        Input& input = world_->input();
        if (c.mouse) {
            // The pointer is moved into place before the button goes down, so that the press is
            // recorded at the start point.
            input.mouse_move(c.from);
            input.mouse_button_event(MouseButton::Left, true);
        } else {
            input.touch_down(3, c.from);
        }
        step();
        if (c.mouse) {
            input.mouse_move(c.to);
            input.mouse_button_event(MouseButton::Left, false);
        } else {
            // A frame halfway along makes this a drag with movement in between. The finger then
            // lifts at the end point with no separate move to it, so the release position has to
            // count too.
            input.touch_move(3, (c.from + c.to) * 0.5f);
            step();
            input.touch_up(3, c.to);
        }
        step(2);
        EXPECT_EQ(grid.count, c.page) << c.name;
        // The two counts are added, so a swipe handled twice or in both directions fails even if
        // the page happens to be right.
        EXPECT_EQ(log.count("left swipe") + log.count("right swipe"), c.line ? 1 : 0) << c.name;
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line)) << c.name;
        }
    }
}

// Another mission opens with every 55 levels: 54 unlocked opens one slot, 55 opens two, and 110
// opens all three. Larger counts such as 400 stay at three.
TEST_F(LevelGridTest, MissionSlotsOpenOnePerPlayedThroughMission) {
    struct Case {
        int unlocked;
        std::array<bool, 3> open;
    } cases[] = {
        {1, {true, false, false}},  {54, {true, false, false}}, {55, {true, true, false}},
        {109, {true, true, false}}, {110, {true, true, true}},  {400, {true, true, true}},
    };
    for (const Case& c : cases) {
        unlock(c.unlocked);
        SceneObject& root = scene().create_object("missions");
        root.set_active(false);
        auto& slots = root.add_component<mission_sel_locking>();
        for (int i = 0; i < 3; ++i) {
            slots.mission_unlocked[i] = ObjectRef(&scene().create_object("open", &root));
            slots.mission_locked[i] = ObjectRef(&scene().create_object("locked", &root));
        }
        root.set_active(true);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(slots.mission_unlocked[i]->active_self(), c.open[i])
                << "u " << c.unlocked << " slot " << i;
            // The locked picture must be the exact opposite of the open one, so that a slot never
            // shows both or neither.
            EXPECT_NE(slots.mission_locked[i]->active_self(), c.open[i])
                << "u " << c.unlocked << " slot " << i;
        }
        root.destroy();
        step();
    }
}

// The grid has all 55 levels on one page. The highest open level is the one whose animator stays
// enabled; at 56 unlocked all 55 are open and none pulses.
TEST_F(LevelGridTest, SinglePageGridPulsesOnlyTheHighestOpenLevel) {
    struct Case {
        int unlocked;
        int open;     // levels shown open
        int pulsing;  // 0: none
    } cases[] = {{1, 1, 1}, {30, 30, 30}, {55, 55, 55}, {56, 55, 0}};
    for (const Case& c : cases) {
        unlock(c.unlocked);
        SceneObject& root = scene().create_object("single");
        root.set_active(false);
        auto& grid = root.add_component<level_selection_locking>();
        // Room for levels 1 to 55, with index 0 left empty.
        grid.unlocked_levels.resize(56);
        grid.locked_levels.resize(56);
        for (int level = 1; level <= 55; ++level) {
            SceneObject& open = scene().create_object("open", &root);
            auto& handler = open.add_component<LevelUnlockedHandler>();
            // These buttons have a single text, on the button itself. MyOpenText is left unset, so
            // the handler has to work without the second face that the paged grid gives it.
            handler.MyText = Ref<Text>(&open.add_component<Text>());
            open.add_component<Animator>();
            grid.unlocked_levels[level] = ObjectRef(&open);
            grid.locked_levels[level] = ObjectRef(&scene().create_object("locked", &root));
        }
        root.set_active(true);
        int open = 0, locked = 0, pulsing = 0, pulses = 0;
        for (int level = 1; level <= 55; ++level) {
            SceneObject* button = grid.unlocked_levels[level].get();
            if (button->active_self()) {
                ++open;
                EXPECT_EQ(button->get_component<LevelUnlockedHandler>()->MyLevel, level);
                EXPECT_EQ(button->get_component<Text>()->text, std::to_string(level));
                // Keeps the last pulsing level and counts them all, so a second pulsing button is
                // noticed even if the highest one is right.
                if (button->get_component<Animator>()->enabled()) pulsing = level, ++pulses;
            }
            if (grid.locked_levels[level]->active_self()) ++locked;
        }
        EXPECT_EQ(open, c.open) << "u " << c.unlocked;
        // Together with the open count this accounts for all 55 levels: at 30 unlocked, 25 locks
        // must show.
        EXPECT_EQ(locked, 55 - c.open) << "u " << c.unlocked;
        EXPECT_EQ(pulsing, c.pulsing) << "u " << c.unlocked;
        EXPECT_EQ(pulses, c.pulsing ? 1 : 0) << "u " << c.unlocked;
        root.destroy();
        step();
    }
}

}  // namespace
}  // namespace holdout::test
