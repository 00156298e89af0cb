// The language carousel: its slots as it turns, the stored centre, the language applied, and
// its swipes on the armory's weapon panel, with the weapon model that a drag turns.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "level/rotating_characters.h"
#include "menus/language_apply.h"
#include "menus/pvp_mode.h"
#include "menus/weapon_selection.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh.h"
#include "platform/engine/ui/ui_tree.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

// A carousel of plain objects, entries 1 … `entries`, each with a text child.
class LanguageCarouselTest : public EngineTest {
  protected:
    // Builds the holder inactive, fills in markers, colours and entries, and activates it last,
    // because the carousel lays itself out from these references when it opens. Set languageCount
    // before calling this if the test needs a stored centre. Any earlier scene is replaced.
    pvpMode& carousel(int entries) {
        empty_scene();
        SceneObject& holder = active_scene().create_object("carousel");
        holder.set_active(false);
        pvpMode& c = holder.add_component<pvpMode>();
        auto marker = [&](const char* name, float x) {
            SceneObject& m = active_scene().create_object(name, &holder);
            m.set_local_position({x, 0.f, 0.f});
            // The two outer markers, at x -2 and 2, are half as wide as the three middle ones, so
            // an entry changes both place and width as it moves out.
            m.set_local_scale({std::fabs(x) > 1.f ? 0.5f : 1.f, 1.f, 1.f});
            return ObjectRef(&m);
        };
        c.hopeLeftImage = marker("far_left", -2.f);
        c.leftImage = marker("left", -1.f);
        c.centerImage = marker("center", 0.f);
        c.rightImage = marker("right", 1.f);
        c.hopeRightImage = marker("far_right", 2.f);
        // These two colours use a 0 to 255 scale, while a text's colour runs from 0 to 1: 255 here
        // is compared with 1 in the tests.
        c.Selected = {255, 0, 0, 255};
        c.UnSelected = {0, 0, 255, 255};
        // Entries are numbered from 1, so index 0 holds an empty reference. Loops over the map
        // must start at 1, or they would dereference it.
        c.map.emplace_back();
        for (int i = 1; i <= entries; ++i) {
            SceneObject& entry = active_scene().create_object("entry_" + std::to_string(i), &holder);
            active_scene().create_object("name", &entry).add_component<Text>();
            // The language id differs from the entry number on purpose: entry 3 applies language
            // 13, so storing the position in place of the language would be noticed.
            entry.add_component<language_apply>().language_id = 10 + i;
            c.map.emplace_back(&entry);
        }
        holder.bring_to_life();
        holder.set_active(true);
        return c;
    }
    // Gives the active entries in ascending order, not in their order on the screen, so expected
    // lists have to be sorted.
    static std::vector<int> shown(const pvpMode& c) {
        std::vector<int> out;
        for (size_t i = 1; i < c.map.size(); ++i)
            if (c.map[i]->active_self()) out.push_back(static_cast<int>(i));
        return out;
    }
    static Color text_colour(const pvpMode& c, int entry) {
        return c.map[static_cast<size_t>(entry)]->child("name")->get_component<Text>()->color;
    }
};

// One row of the table: how many entries, the centre stored beforehand, one action, and the entry
// expected in the five slots from far left to far right.
struct Turn {
    int entries;
    int stored;  // "languageCount" before the carousel opens
    enum { Open, Next, Previous } action;
    int hope_left, left, center, right, hope_right;
};

// Positions count round in a ring. With four entries and 4 in the centre, next moves the centre to
// 1, so the left is 4, the right is 2, and both outer slots name entry 3. With five entries the
// outer slots name different entries.
TEST_F(LanguageCarouselTest, SlotsWrapAtBothEnds) {
    const Turn cases[] = {
        {4, 1, Turn::Open, 3, 4, 1, 2, 3},
        {4, 4, Turn::Next, 3, 4, 1, 2, 3},
        {4, 1, Turn::Previous, 2, 3, 4, 1, 2},
        {4, 2, Turn::Open, 4, 1, 2, 3, 4},
        {4, 3, Turn::Next, 2, 3, 4, 1, 2},
        {5, 1, Turn::Open, 4, 5, 1, 2, 3},
        {5, 5, Turn::Next, 4, 5, 1, 2, 3},
        {5, 1, Turn::Previous, 3, 4, 5, 1, 2},
        {5, 3, Turn::Open, 1, 2, 3, 4, 5},
        {5, 4, Turn::Next, 3, 4, 5, 1, 2},
        // A stored centre beyond the entries starts again at the first.
        {4, 9, Turn::Open, 3, 4, 1, 2, 3},
    };
    for (const Turn& t : cases) {
        SCOPED_TRACE(std::to_string(t.entries) + " entries, stored " + std::to_string(t.stored) +
                     ", action " + std::to_string(t.action));
        // Written before the carousel is built, because it takes its centre from this key when it
        // opens.
        world().prefs().set_int("languageCount", t.stored);
        pvpMode& c = carousel(t.entries);
        if (t.action == Turn::Next) c.NextMap();
        if (t.action == Turn::Previous) c.PreMap();
        EXPECT_EQ((std::vector<int>{c.hopeLeft, c.left, c.center, c.right, c.hopeRight}),
                  (std::vector<int>{t.hope_left, t.left, t.center, t.right, t.hope_right}));
        // The three middle slots are the visible ones. They are sorted to match the order of
        // shown(); removing repeats would matter only if there were too few entries to fill three
        // slots.
        std::vector<int> visible{t.left, t.center, t.right};
        std::sort(visible.begin(), visible.end());
        visible.erase(std::unique(visible.begin(), visible.end()), visible.end());
        EXPECT_EQ(shown(c), visible);
        // The centre is saved on opening as well as on turning, so the stored 9 of the last row
        // has been replaced by 1.
        EXPECT_EQ(world().prefs().get_int("languageCount"), t.center);
        EXPECT_EQ(world().prefs().get_int("language_selected"), 10 + t.center) << "the centre's language";
        EXPECT_EQ(text_colour(c, t.center), (Color{1, 0, 0, 1}));
        EXPECT_EQ(text_colour(c, t.left), (Color{0, 0, 1, 1}));
        EXPECT_EQ(text_colour(c, t.right), (Color{0, 0, 1, 1}));
        // The waiting entries stand at the outer slots; with four entries one waits for both,
        // and stands on the right, where it was put last.
        if (t.hope_left != t.hope_right) {
            EXPECT_FLOAT_EQ(c.map[static_cast<size_t>(t.hope_left)]->local_position().x, -2.f);
        }
        EXPECT_FLOAT_EQ(c.map[static_cast<size_t>(t.hope_right)]->local_position().x, 2.f);
    }
}

TEST_F(LanguageCarouselTest, AFreshInstallationCentresTheFirstEntry) {
    pvpMode& c = carousel(5);
    EXPECT_EQ(c.center, 1);
    // The fallback of -1 tells a key that was written as 1 from one that is still missing.
    EXPECT_EQ(world().prefs().get_int("languageCount", -1), 1);
}

TEST_F(LanguageCarouselTest, ACountChangedFromOutsideIsLaidOutNextFrame) {
    pvpMode& c = carousel(5);
    step();
    // Setting the field directly does no layout by itself: the centre stays at 1 until the next
    // frame notices the change, then moves to 4 with 3 and 5 beside it, and the new centre is
    // saved.
    c.count = 4;
    EXPECT_EQ(c.center, 1);
    step();
    EXPECT_EQ(c.center, 4);
    EXPECT_EQ(shown(c), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(world().prefs().get_int("languageCount"), 4);
}

TEST_F(LanguageCarouselTest, EntriesSlideATenthOfTheWayEachFrame) {
    pvpMode& c = carousel(5);
    SceneObject& centre = *c.map[1];
    // The centre entry is moved off its marker, which stands at x 0 with width 1. One frame covers
    // a tenth of what remains: x goes from 1 to 0.9, and the width from 0.5 to 0.5 + 0.1 × 0.5 =
    // 0.55.
    centre.set_local_position({1.f, 0.f, 0.f});
    centre.set_local_scale({0.5f, 1.f, 1.f});
    step();
    EXPECT_NEAR(centre.local_position().x, 0.9f, 1e-5f);
    EXPECT_NEAR(centre.local_scale().x, 0.55f, 1e-5f);
    // The distance shrinks by a factor of 0.9 a frame and so never quite reaches zero by the
    // formula, but after 200 more frames it is far below the tolerance.
    step(200);
    EXPECT_NEAR(centre.local_position().x, 0.f, 1e-4f);
}

// The carousel and the armory in the real menu scene.
class CarouselInMenuTest : public GameTest {
  protected:
    // The shipped weapons: more than one, so that a swipe has somewhere to go.
    void open_menu() {
        std::string error;
        auto config =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(config) << error;
        make_world(*config);
        load(kMainMenuScene);
        step(2);
    }
    pvpMode& menu_carousel() { return *find("languages_panel/carousel")->get_component<pvpMode>(); }
    weapon_selection& weapons() {
        return *find(std::string(names::kWeaponPanel))->get_component<weapon_selection>();
    }
    // Press, move and release each get a frame of their own, with the same finger id throughout,
    // so that the gesture is seen as one continuous touch.
    void swipe(Vec2 from, Vec2 to) {
        world().input().touch_down(4, from);
        step();
        world().input().touch_move(4, to);
        step();
        world().input().touch_up(4, to);
        step();
    }
    // Where a world point shows on the screen, through the main camera.
    Vec2 on_screen(Vec3 point) {
        SceneObject* eye = world().main_camera();
        const Camera& camera = *eye->get_component<Camera>();
        // The point is brought into the camera's own space and divided by its depth, giving -1 to
        // 1 across the screen, then scaled to pixels. The field of view is the vertical one, so
        // only x takes the aspect ratio. A point straight ahead gives 0, 0 and lands in the
        // middle. The point must lie in front of the camera, as a depth of zero would divide by
        // zero.
        const Vec3 p = eye->rotation().inverse() * (point - eye->position());
        const Vec2 size = world().input().screen_size();
        const float tan_half = std::tan(camera.field_of_view * kDegToRad * 0.5f);
        const float nx = p.x / (p.z * tan_half * size.x / size.y);
        const float ny = p.y / (p.z * tan_half);
        return {(nx + 1.f) * 0.5f * size.x, (ny + 1.f) * 0.5f * size.y};
    }
};

TEST_F(CarouselInMenuTest, TheLanguagesPanelOpensOnTheStoredLanguage) {
    open_menu();
    tap("main_menu_panel/language");
    ASSERT_TRUE(active("languages_panel/carousel/language_1"));
    EXPECT_EQ(text("languages_panel/carousel/language_1/name"), "English");
    EXPECT_EQ(text("languages_panel/carousel/language_2/name"), "Français");
    // العربية, shaped for display.
    EXPECT_EQ(text("languages_panel/carousel/language_5/name"), "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D");
    EXPECT_EQ(prefs().get_int("languageCount"), 1);
    EXPECT_EQ(prefs().get_int("language_selected"), 1);
    // With five languages, one step back from the first wraps to the fifth. The two steps forward
    // below then pass through 1 and end on 2.
    tap("languages_panel/carousel/previous");
    EXPECT_EQ(menu_carousel().center, 5);
    EXPECT_EQ(prefs().get_int("language_selected"), 5);
    tap("languages_panel/carousel/next");
    tap("languages_panel/carousel/next");
    EXPECT_EQ(prefs().get_int("languageCount"), 2);
    EXPECT_EQ(prefs().get_int("language_selected"), 2);
    EXPECT_TRUE(active("languages_panel")) << "turning the carousel keeps the panel open";
}

struct SwipeCase {
    const char* what;
    Vec2 by;           // pixels from the press to the release
    int weapon_after;  // 0: the last weapon
    const char* line;  // the debug line, or nullptr for none
};

// The weapon follows the finger like a strip: moving right brings the previous weapon, which from
// weapon 1 wraps to the last, and moving left brings weapon 2. The debug line names the opposite
// side to the finger's movement, so a rightward swipe logs "left swipe". Steep or tiny movements
// change nothing and log nothing.
TEST_F(CarouselInMenuTest, SidewaysSwipesOnTheArmoryTurnTheWeapons) {
    const SwipeCase cases[] = {
        {"rightward", {300, 40}, 0, "left swipe"},
        {"leftward", {-300, -40}, 2, "right swipe"},
        {"mostly upward", {100, 300}, 1, nullptr},
        {"no movement", {0, 0}, 1, nullptr},
        {"a tap that trembles sideways", {3, 0}, 1, nullptr},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The menu is built anew for each row, so that a turn made by one swipe does not shift the
        // starting weapon of the next.
        open_menu();
        tap(std::string(names::kArmoryButton));
        ASSERT_EQ(weapons().current_weapon, 1);
        LogCapture logs;
        // Low on the screen, below the card: where no button and no model take the finger.
        swipe({400, 40}, Vec2{400, 40} + c.by);
        // The number of weapons comes from the loaded game data, so the row for the last weapon
        // holds 0 and the count is looked up here.
        EXPECT_EQ(weapons().current_weapon, c.weapon_after ? c.weapon_after : weapons().total_weapons);
        // Both lines are checked in each case, so a swipe that logs the wrong direction, or a tap
        // that logs either, fails.
        for (const char* line : {"left swipe", "right swipe"})
            EXPECT_EQ(logs.contains(line), c.line && std::string(c.line) == line) << line;
    }
}

// In Arabic, read right to left, every previous / next pair trades sides: "previous" on the right
// with its arrow pointing right, "next" on the left pointing left; and a rightward swipe brings the
// next weapon. Back in a left-to-right language they return.
TEST_F(CarouselInMenuTest, RightToLeftMenusMirrorTheirPreviousAndNextControls) {
    struct Pair {
        const char* opened_by;
        std::string previous, next;
    };
    const Pair pairs[] = {
        {"main_menu_panel/language", "languages_panel/carousel/previous", "languages_panel/carousel/next"},
        {"main_menu_panel/armory", "armory/weapon_selection/prev_weapon",
         "armory/weapon_selection/next_weapon"},
        {"main_menu_panel/play", "menu_canvas/level_selection_panel/grid/previous",
         "menu_canvas/level_selection_panel/grid/next"},
    };
    auto centre_x = [this](const std::string& path) { return ui_rect(*find(path))->center().x; };
    auto caption = [this](const std::string& path) { return text(path + "/label"); };
    for (int language : {5, 1}) {
        SCOPED_TRACE(language == 5 ? "Arabic" : "English");
        open_menu();
        // The language is written once open_menu has made the world, and the scene is then loaded
        // again, because the first load laid the menu out before these keys were set.
        prefs().set_int("language_selected", language);
        prefs().set_int("languageCount", language);
        load(kMainMenuScene);
        step(2);
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(pair.previous);
            tap(pair.opened_by);
            step();
            const bool previous_on_the_right = centre_x(pair.previous) > centre_x(pair.next);
            EXPECT_EQ(previous_on_the_right, language == 5);
            // The arrow is the caption's outer end: on the right of "previous" in Arabic.
            const char outward = language == 5 ? '>' : '<';
            const std::string previous = caption(pair.previous);
            // The arrow may be the first or the last character of the string, so either end is
            // accepted; the next check makes sure that the arrow for the other direction is
            // absent.
            EXPECT_TRUE(previous.front() == outward || previous.back() == outward) << previous;
            EXPECT_EQ(previous.find(language == 5 ? '<' : '>'), std::string::npos) << previous;
            // Loading the menu again closes the panel just opened, so that the next pair's button
            // on the main menu can be tapped.
            load(kMainMenuScene);
            step(2);
        }
        tap(std::string(names::kArmoryButton));
        swipe({400, 40}, {700, 40});
        // The same rightward swipe goes forward to weapon 2 in Arabic and back from 1 to the last
        // weapon in English.
        EXPECT_EQ(weapons().current_weapon, language == 5 ? 2 : weapons().total_weapons);
    }
}

TEST_F(CarouselInMenuTest, DraggingTheArmoryModelTurnsItAndIsNoSwipe) {
    open_menu();
    tap(std::string(names::kArmoryButton));
    SceneObject* model = nullptr;
    for (SceneObject* m : {find("Main Camera/armory_model_1")})
        if (m && !m->children().empty()) model = m->children().front().get();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->active_in_hierarchy());
    ASSERT_NE(model->get_component<RotatingCharacters>(), nullptr);
    // The drag turns the model's parent, so the angle is measured there and not on the model that
    // carries the component.
    SceneObject& stand = *model->parent();
    auto yaw = [&] {
        // The heading in degrees around the vertical axis: 0 when facing along +z, positive when
        // turned toward +x.
        const Vec3 f = stand.local_rotation().forward();
        return std::atan2(f.x, f.z) / kDegToRad;
    };
    // The finger has to land on the model itself, so its world position is projected to the screen
    // instead of using a fixed pixel.
    const Vec2 at = on_screen(model->position());
    world().input().touch_down(5, at);
    step();
    const float start = yaw();
    // Right three frames, then left once; a frame without movement does nothing.
    for (float x : {20.f, 40.f, 60.f, 60.f, 50.f}) {
        // The offsets count from the press, not from the previous frame: the frames move by 20,
        // 20, 20, 0 and -10 pixels.
        world().input().touch_move(5, at + Vec2{x, 0.f});
        step();
    }
    // Each moving frame turns by a fixed 10 degrees against the finger's direction, however far it
    // went: three to the right give -30, one to the left gives +10, in total -20. A turn in
    // proportion to the distance would give another result.
    EXPECT_NEAR(yaw() - start, -20.f, 0.01f);
    world().input().touch_up(5, at + Vec2{50.f, 0.f});
    step();
    EXPECT_EQ(weapons().current_weapon, 1) << "a drag on the model changes no weapon";
    EXPECT_FALSE(model->get_component<RotatingCharacters>()->held());
}

}  // namespace
}  // namespace holdout::test
