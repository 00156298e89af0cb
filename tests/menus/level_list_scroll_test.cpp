// The scrollers of long level lists, on a list of buttons in a canvas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/level_next_controller.h"
#include "menus/level_selection_contact_scroll.h"
#include "menus/level_selection_scroll.h"
#include "menus/scroll_rect_snap.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

constexpr float kSpacing = 200.f;  // reference pixels between buttons

// Each test gets its own world with an in-memory preference store and one scene that holds nothing
// but a canvas, so the lists and scrollers under test are built by hand. The run state is reset
// before the world exists and again after it is gone, which keeps tests independent of their
// order.
class LevelListScrollTest : public ::testing::Test {
  protected:
    LevelListScrollTest() : world_(std::make_unique<World>(PrefsStore::open_in_memory())) {
        reset_run_state();
        world_->scenes().register_scene("menu", [](Scene&) {});
        world_->scenes().load("menu");
        canvas_ = &scene().create_object("canvas");
        canvas_->add_component<Canvas>();
    }
    ~LevelListScrollTest() override {
        // Members are destroyed only after the destructor body, so without this explicit reset the
        // world would outlive the run state's reset, and anything it did on the way down could
        // leak into the next test.
        world_.reset();
        reset_run_state();
    }
    Scene& scene() { return *world_->scenes().active_scene(); }
    // One frame is a sixtieth of a second, so step(60) is one second of game time. Input moves on
    // to its next frame after each world step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->step(1.0 / 60.0);
            world_->input().begin_frame();
        }
    }
    SceneObject& ui_object(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size = {120, 120}) {
        SceneObject& o = scene().create_object(name, &parent);
        o.add_component<RectTransform>().place(anchor::bottom_left, at, size);
        return o;
    }
    // `count` buttons in a content object, one every kSpacing along `type`: rightwards or downwards.
    std::vector<Ref<Button>> list(ScrollType type, int count) {
        // content_ follows the latest list only. A test that builds several lists has to destroy
        // the old content before calling this again, or it loses its pointer to it.
        content_ = &ui_object(*canvas_, "content", {0, 0}, {0, 0});
        std::vector<Ref<Button>> buttons;
        for (int i = 0; i < count; ++i) {
            // With five buttons the last one sits at x = 4 * 200 = 800 sideways or y = -800
            // upright. Bringing it back to the origin therefore takes the content to -800 sideways
            // but to +800 upright, which is why the expected signs differ by direction.
            Vec2 at = type == ScrollType::HORIZONTAL ? Vec2{i * kSpacing, 0} : Vec2{0, -i * kSpacing};
            buttons.emplace_back(
                &ui_object(*content_, "level_" + std::to_string(i + 1), at).add_component<Button>());
        }
        return buttons;
    }
    Vec2 content_at() { return content_->get_component<RectTransform>()->anchored_position; }
    void move_content(Vec2 at) { content_->get_component<RectTransform>()->anchored_position = at; }

    std::unique_ptr<World> world_;
    SceneObject* canvas_ = nullptr;
    SceneObject* content_ = nullptr;
};

// The allowed range of the content is -800 to 0 sideways and 0 to 800 upright. Starts of -300 and
// 500 lie halfway between two buttons and still stay put, so the list is corrected at its ends
// only and is not pulled onto the nearest button.
TEST_F(LevelListScrollTest, SnapListsEaseBackInsideTheirEnds) {
    struct Case {
        const char* name;
        ScrollType type;
        float start;  // content's anchored coordinate along the list
        bool dragging;
        float settles;  // where it is a second later
    } cases[] = {
        {"sideways, past the first", ScrollType::HORIZONTAL, 300, false, 0},
        {"sideways, past the last", ScrollType::HORIZONTAL, -1100, false, -800},
        {"sideways, between the ends", ScrollType::HORIZONTAL, -300, false, -300},
        {"sideways, held by a finger", ScrollType::HORIZONTAL, 300, true, 300},
        {"upright, past the first", ScrollType::VERTICAL, -250, false, 0},
        {"upright, past the last", ScrollType::VERTICAL, 1000, false, 800},
        {"upright, between the ends", ScrollType::VERTICAL, 500, false, 500},
        {"upright, held by a finger", ScrollType::VERTICAL, -250, true, -250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<Button>> buttons = list(c.type, 5);
        SceneObject& holder = scene().create_object("snap");
        // The same centre serves both directions. The expected resting places run from 0 to 800 in
        // size, so they depend on the buttons and not on where this object stands.
        auto* center = &ui_object(*canvas_, "center", {640, 360}).get_component<RectTransform>()->object();
        Ref<RectTransform> content(content_->get_component<RectTransform>());
        Ref<RectTransform> middle(center->get_component<RectTransform>());
        // The two snap components have the same field names but are different types, so each
        // direction wires its own.
        if (c.type == ScrollType::HORIZONTAL) {
            auto& snap = holder.add_component<ScrollRectSnap_CS>();
            snap.panel = content, snap.bttn = buttons, snap.center = middle;
            // No end of the drag ever follows, so the finger counts as down for the whole second
            // and the content must stay out of range.
            if (c.dragging) snap.StartDrag();
        } else {
            auto& snap = holder.add_component<ScrollRectSnap_vertical>();
            snap.panel = content, snap.bttn = buttons, snap.center = middle;
            if (c.dragging) snap.StartDrag();
        }
        // Moved before the first step, so the first frame of the snap already finds the content
        // displaced.
        move_content(c.type == ScrollType::HORIZONTAL ? Vec2{c.start, 0} : Vec2{0, c.start});
        step(60);
        // One reference pixel of slack is allowed because easing closes in on its target
        // gradually.
        EXPECT_NEAR(along(content_at(), c.type), c.settles, 1.f);
        // The coordinate across the list must not move at all, hence the exact comparison.
        EXPECT_EQ(along(content_at(),
                        c.type == ScrollType::HORIZONTAL ? ScrollType::VERTICAL : ScrollType::HORIZONTAL),
                  0.f);
        // The next case creates objects with the same names, so this case's are destroyed and a
        // frame is run before it starts.
        holder.destroy();
        content_->destroy();
        center->destroy();
        step();
    }
}

TEST_F(LevelListScrollTest, SideSnapFindsTheButtonNearestTheCentre) {
    std::vector<Ref<Button>> buttons = list(ScrollType::HORIZONTAL, 5);
    auto& snap = scene().create_object("snap").add_component<ScrollRectSnap_CS>();
    snap.panel = Ref<RectTransform>(content_->get_component<RectTransform>());
    snap.bttn = buttons;
    snap.center = Ref<RectTransform>(ui_object(*canvas_, "center", {460, 0}).get_component<RectTransform>());
    move_content({-200, 0});
    step();
    EXPECT_EQ(snap.bttnLength, 5);
    // The gap between neighbouring buttons, which is kSpacing here.
    EXPECT_EQ(snap.bttnDistance, 200);
    // Button 3 sits at 400 - 200 = 200 on screen, button 4 at 400: the centre at 460 is nearer 4.
    EXPECT_EQ(snap.minButtonNum, 3);
    // The distance is 460 - 400 = 60, while the neighbours are 260 and 140 away. Indices count
    // from zero, so index 3 is button 4.
    EXPECT_FLOAT_EQ(snap.distReposition[3], 60.f);
}

TEST_F(LevelListScrollTest, AutoScrollBringsTheHighestOpenLevelToTheMarkerInTwentyFrames) {
    struct Case {
        ScrollType type;
        // Marker position minus the position of level 3: sideways -200 - 400 = -600, upright 0 -
        // (-400) = 400. The marker's x of -200 plays no part in the upright case, so x stays 0
        // there.
        Vec2 moved;
    } cases[] = {{ScrollType::HORIZONTAL, {-600, 0}}, {ScrollType::VERTICAL, {0, 400}}};
    world_->prefs().set_int(std::string(keys::kLevelsUnlocked), 3);
    for (const Case& c : cases) {
        std::vector<Ref<Button>> buttons = list(c.type, 5);
        SceneObject& holder = scene().create_object("scroll");
        // The holder stays inactive while its components are wired, so activation finds the panel,
        // the marker and the level list in place.
        holder.set_active(false);
        auto& grid = holder.add_component<level_next_controller>();
        // An empty entry fills index 0, so a level's number is also its index.
        grid.unlocked_levels.emplace_back();
        for (auto& b : buttons) grid.unlocked_levels.emplace_back(&b->object());
        auto& scroll = holder.add_component<LevelSelectionScroll>();
        scroll.Scroll_Type = c.type;
        scroll.panel = ObjectRef(content_);
        // Level 3 sits 400 along the list; the marker 200 before its start (sideways) or above it.
        scroll.Com1 = ObjectRef(&ui_object(*canvas_, "marker", {-200, 0}));
        holder.set_active(true);
        step();  // the scroll waits a frame
        // Ten frames and then eleven more cover the twenty frames of the scroll with one to spare.
        // The stop in between shows that the content glides and does not jump.
        step(10);
        Vec2 halfway = content_at();
        step(11);
        EXPECT_NEAR(content_at().x, c.moved.x, 0.5f);
        EXPECT_NEAR(content_at().y, c.moved.y, 0.5f);
        EXPECT_FALSE(scroll.start);
        EXPECT_GT((halfway - Vec2{}).length(), 0.f);
        EXPECT_LT((halfway - Vec2{}).length(), c.moved.length());
        holder.set_active(false);
        // Deactivating the scroller puts the content back at its origin at once, without a frame
        // in between.
        EXPECT_EQ(content_at(), Vec2{});
        holder.destroy();
        content_->destroy();
        scroll.Com1->destroy();
        step();
    }
}

TEST_F(LevelListScrollTest, ATouchStopsTheAutoScroll) {
    world_->prefs().set_int(std::string(keys::kLevelsUnlocked), 5);
    std::vector<Ref<Button>> buttons = list(ScrollType::HORIZONTAL, 5);
    SceneObject& holder = scene().create_object("scroll");
    holder.set_active(false);
    auto& grid = holder.add_component<level_next_controller>();
    grid.unlocked_levels.emplace_back();
    for (auto& b : buttons) grid.unlocked_levels.emplace_back(&b->object());
    auto& scroll = holder.add_component<LevelSelectionScroll>();
    scroll.panel = ObjectRef(content_);
    scroll.Com1 = ObjectRef(&ui_object(*canvas_, "marker", {0, 0}));
    holder.set_active(true);
    // Level 5 sits at 800 and the marker at 0, so the full way is -800. Six frames, the first of
    // them spent waiting, leave the scroll well short of that.
    step(6);
    scroll.StartDrag();
    float stopped = content_at().x;
    // Twenty frames would have been enough to finish the scroll, so an unchanged position proves
    // that it was stopped for good.
    step(20);
    // Strictly between 0 and -800: the touch came after the scroll had begun and before it
    // arrived.
    EXPECT_LT(stopped, 0.f);
    EXPECT_GT(stopped, -800.f);
    EXPECT_EQ(content_at().x, stopped);
}

TEST_F(LevelListScrollTest, ContactScrollStopsWhenTheCurrentLevelMeetsTheMarker) {
    struct Case {
        const char* name;
        // Button 3 spans x 400 to 520 and y 0 to 120, so a marker of 10 by 10 at (455, 55) has its
        // middle on the button's, at (460, 60).
        Vec2 marker;
        bool stops;
    } cases[] = {{"on the button", {455, 55}, true}, {"far along the list", {5000, 0}, false}};
    world_->prefs().set_int(std::string(keys::kLevelsUnlocked), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<Button>> buttons = list(ScrollType::HORIZONTAL, 5);
        SceneObject& holder = scene().create_object("scroll");
        holder.set_active(false);
        auto& scroll = holder.add_component<levelSelection_Scroll>();
        scroll.panel = Ref<RectTransform>(content_->get_component<RectTransform>());
        scroll.bttn = buttons;
        scroll.unlocked.emplace_back();
        for (auto& b : buttons) {
            auto& box = b->object().add_component<BoxCollider>();
            box.size = {120, 80, 1};
            auto& body = b->object().add_component<Rigidbody>();
            // Kinematic and without gravity, the buttons go where the content carries them and
            // physics does not pull them away.
            body.is_kinematic = true;
            body.use_gravity = false;
            scroll.unlocked.emplace_back(&b->object());
        }
        SceneObject& marker = ui_object(*canvas_, "marker", c.marker, {10, 10});
        auto& mid = marker.add_component<BoxCollider>();
        mid.size = {10, 10, 1};
        scroll.mid_coll = Ref<BoxCollider>(&mid);
        holder.set_active(true);
        // The sizes are read from the buttons' colliders during activation, before any frame has
        // run.
        EXPECT_EQ(scroll.coll_size_x, 120.f);
        EXPECT_EQ(scroll.coll_size_y, 80.f);
        // Colliders below the highest open level are switched off, so levels 1 and 2 cannot meet
        // the marker first and end the scroll early.
        for (int level = 1; level <= 5; ++level)
            EXPECT_EQ(scroll.unlocked[level]->get_component<BoxCollider>()->enabled(), level >= 3)
                << "level " << level;
        step(3);
        EXPECT_EQ(scroll.start, !c.stops);
        // The speed reads 0.2 while the list is scrolling and 10 once contact has stopped it.
        EXPECT_EQ(scroll.speed, c.stops ? 10.f : 0.2f);
        // Contact also switches off the collider and body of level 3, and of the two cases only
        // the one that stops does so.
        EXPECT_EQ(scroll.unlocked[3]->get_component<BoxCollider>()->enabled(), !c.stops);
        EXPECT_EQ(scroll.unlocked[3]->get_component<Rigidbody>()->enabled(), !c.stops);
        if (!c.stops) {
            EXPECT_LT(content_at().x, 0.f);  // on its way to the last button
        }
        holder.destroy();
        content_->destroy();
        marker.destroy();
        step();
    }
}

}  // namespace
}  // namespace holdout::test
