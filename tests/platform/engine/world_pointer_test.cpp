// Pointer events on objects of the world: a press that no interface object takes goes to the
// handler of the collider under the pointer, seen through the main camera.

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/mesh.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_handler.h"
#include "platform/engine/ui/rect_transform.h"

namespace holdout::test {
namespace {

// Records each callback as text in order of arrival, so a test compares a whole gesture with one
// list. Being a component as well as a handler, it can sit on the crate's parent or on an
// interface pad.
class PointerLog final : public Component, public PointerHandler {
  public:
    // kDrag alone covers the begin, move and end callbacks of a drag.
    unsigned pointer_events() const override { return kDown | kUp | kClick | kDrag; }
    void on_pointer_down(const PointerEvent&) override { events.push_back("down"); }
    void on_pointer_up(const PointerEvent&) override { events.push_back("up"); }
    void on_pointer_click(const PointerEvent&) override { events.push_back("click"); }
    void on_begin_drag(const PointerEvent&) override { events.push_back("begin_drag"); }
    void on_drag(const PointerEvent& e) override {
        events.push_back("drag " + std::to_string(int(e.delta.x)));
    }
    void on_end_drag(const PointerEvent&) override { events.push_back("end_drag"); }
    std::vector<std::string> events;
};

class WorldPointerTest : public EngineTest {
  protected:
    void SetUp() override {
        empty_scene();
        // Makes kMiddle the exact centre of the screen, where the ray runs along the camera's axis
        // into the crate.
        world().input().set_screen_size({1280, 720});
        SceneObject& eye = live("camera");
        eye.set_tag("MainCamera");
        eye.add_component<Camera>();
        camera = &eye;
        // A crate 5 m ahead, straight behind the middle of the screen; its handler is on its
        // parent, as a model's turner sits on the model and its grip on a part.
        SceneObject& holder = live("crate");
        holder.set_position({0.f, 0.f, 5.f});
        log = &holder.add_component<PointerLog>();
        live("grip", &holder).add_component<BoxCollider>().size = {1.f, 1.f, 1.f};
    }
    SceneObject& live(const std::string& name, SceneObject* parent = nullptr) {
        // The new object may or may not be alive already, so bring_to_life runs only where it is
        // still needed.
        SceneObject& o = active_scene().create_object(name, parent);
        if (!o.is_alive()) o.bring_to_life();
        return o;
    }
    // Steps a frame after each input, so press, move and release are handled one at a time. With
    // drag_by 0 the touch stays put and ends as a click; with 40 it becomes a drag.
    void press_drag_release(Vec2 from, float drag_by) {
        world().input().touch_down(3, from);
        step();
        world().input().touch_move(3, from + Vec2{drag_by, 0.f});
        step();
        world().input().touch_up(3, from + Vec2{drag_by, 0.f});
        step();
    }
    using Events = std::vector<std::string>;
    static constexpr Vec2 kMiddle{640, 360};
    SceneObject* camera = nullptr;
    PointerLog* log = nullptr;
};

TEST_F(WorldPointerTest, APressOnAColliderReachesTheHandlerOnItsObjectOrAncestor) {
    press_drag_release(kMiddle, 0.f);
    EXPECT_EQ(log->events, (Events{"down", "up", "click"}));
    // Without this the second gesture's events would follow the first's and the comparison would
    // fail.
    log->events.clear();
    press_drag_release(kMiddle, 40.f);
    // The drag takes the place of the click, and up arrives before end_drag. A single move of 40
    // gives a single drag entry.
    EXPECT_EQ(log->events, (Events{"down", "begin_drag", "drag 40", "up", "end_drag"}));
    EXPECT_FALSE(world().events().pointer_over_ui(3)) << "a world object is no interface";
}

TEST_F(WorldPointerTest, NothingIsDeliveredWhereTheRayMeetsNoCollider) {
    // The touch goes from x = 100 to 140, well clear of the crate in the middle, so neither the
    // press nor the drag may reach the log.
    press_drag_release({100, 100}, 40.f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(WorldPointerTest, AnInterfaceHandlerInFrontTakesThePress) {
    SceneObject& canvas = live("canvas");
    canvas.add_component<Canvas>();
    SceneObject& pad = live("pad", &canvas);
    // Stretched over the canvas, the pad covers the middle of the screen, so the same press lies
    // over both the pad and the crate.
    pad.add_component<RectTransform>().stretch();
    pad.add_component<Image>();
    PointerLog& front = pad.add_component<PointerLog>();
    press_drag_release(kMiddle, 0.f);
    EXPECT_EQ(front.events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(log->events.empty());
}

TEST_F(WorldPointerTest, WithoutACameraTheWorldTakesNoPointer) {
    camera->destroy();
    // Lets a frame pass so that the camera is gone before the press. The crate and its handler
    // remain, so only the lack of a camera can keep the log empty.
    step();
    press_drag_release(kMiddle, 40.f);
    EXPECT_TRUE(log->events.empty());
}

}  // namespace
}  // namespace holdout::test
