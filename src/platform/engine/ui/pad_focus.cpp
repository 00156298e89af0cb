/*
 * Moves a mark, focused_, among the controls a tap could land on, and plays the A button as a
 * pointer of its own through EventSystem. Each update() reads a direction, checks that the marked
 * control can still be reached, then steps a slider or moves the mark, and last handles A.
 * tapped_, tap_point_ and tapping_ describe a tap in progress apart from the mark, which may move
 * while A is held. The ring object is only a picture of this state, placed in late_update().
 */
#include "platform/engine/ui/pad_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kStickPushed = 0.6f;   // a stick this far out picks a direction …
constexpr float kStickKept = 0.4f;     // … and keeps it down to this
constexpr float kSameRow = 2.f;        // reference pixels between centres still read as one row
constexpr float kAcrossWeight = 2.f;   // a step aside costs this much more than a step ahead
constexpr double kSearchPeriod = 0.1;  // real seconds between searches while nothing is marked

bool usable(const SceneObject& o) {
    // An object with both a Button and a Slider is judged by its Button alone.
    if (const auto* b = o.get_component<Button>()) return b->interactable && b->is_active_and_enabled();
    if (const auto* s = o.get_component<Slider>()) return s->interactable && s->is_active_and_enabled();
    return false;
}

// The role of the outermost canvas above `o` that is not a menu, else Menu; none off a canvas.
std::optional<PadRole> role_of(const SceneObject& o) {
    std::optional<PadRole> role;
    // Going upwards, a later canvas replaces the role only when it is not a menu: a Menu canvas
    // inside a PassedBy one gives PassedBy.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const auto* c = p->get_component<Canvas>())
            if (!role || c->pad_role != PadRole::Menu) role = c->pad_role;
    return role;
}

bool within(const SceneObject* hit, const SceneObject* target) {
    for (const SceneObject* o = hit; o; o = o->parent())
        if (o == target) return true;
    return false;
}

// The rectangle of `o` when a tap at its centre would land on it.
std::optional<Rect> tappable_rect(const World& world, const SceneObject& o) {
    // The cheap tests come first, as the raycast below is made for each control left.
    if (!o.active_in_hierarchy() || !usable(o)) return std::nullopt;
    std::optional<Rect> rect = ui_rect(o);
    if (!rect) return std::nullopt;
    Vec2 centre = rect->center();
    if (const_cast<World&>(world).immediate_gui().covers(centre)) return std::nullopt;
    // The ray may hit a child, such as a picture on the button, and a tap there still climbs to
    // the control.
    if (!within(ui_raycast(world, centre), &o)) return std::nullopt;
    return rect;
}

Vec2 unit(PadDirection d) {
    switch (d) {
        case PadDirection::Up:
            return {0.f, 1.f};
        case PadDirection::Down:
            return {0.f, -1.f};
        case PadDirection::Left:
            return {-1.f, 0.f};
        case PadDirection::Right:
            return {1.f, 0.f};
    }
    return {};
}

}  // namespace

std::vector<PadFocus::Target> PadFocus::reachable(const World& world) {
    std::vector<Target> out;
    bool playing = false;
    for (Scene* scene : const_cast<World&>(world).scenes().loaded_scenes())
        scene->for_each_object([&](SceneObject& o) {
            if (!o.is_alive()) return;
            std::optional<PadRole> role = role_of(o);
            if (!role || *role == PadRole::PassedBy) return;
            std::optional<Rect> rect = tappable_rect(world, o);
            if (!rect) return;
            if (*role == PadRole::Menu)
                out.push_back({&o, *rect});
            else
                playing = true;
        });
    // While controls of the controller's own take taps, it plays: whatever else shows beside
    // them (a promotion strip, say) is left to the touch, or A would press it as well.
    if (playing) out.clear();
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        Vec2 ca = a.rect.center(), cb = b.rect.center();
        if (std::fabs(ca.y - cb.y) > kSameRow) return ca.y > cb.y;  // y grows upwards
        return ca.x < cb.x;
    });
    return out;
}

std::optional<size_t> PadFocus::nearest(const std::vector<Target>& targets, Vec2 from,
                                        PadDirection direction) {
    Vec2 ahead = unit(direction);
    std::optional<size_t> best;
    float best_cost = 0.f;
    for (size_t i = 0; i < targets.size(); ++i) {
        Vec2 d = targets[i].rect.center() - from;
        float along = d.x * ahead.x + d.y * ahead.y;
        // Leaves out whatever lies behind or level, and the marked control itself, whose distance
        // is 0.
        if (along <= kSameRow) continue;
        // The size of the cross product with a unit direction is the sideways distance.
        float across = std::fabs(d.x * ahead.y - d.y * ahead.x);
        // A target 100 ahead and 30 aside costs 160, so one 150 straight ahead wins. On a tie the
        // earlier in the list stays.
        float cost = along + kAcrossWeight * across;
        if (!best || cost < best_cost) best = i, best_cost = cost;
    }
    return best;
}

void PadFocus::update() {
    const Input& input = world().input();
    if (input.pad_in_use())
        steer(input);
    else
        held_.reset();
    // Stands outside the test above so that a tap still ends when the player changes to touch or
    // mouse with A down.
    if (!input.pad_button(PadButton::A)) end_tap();
}

void PadFocus::steer(const Input& input) {
    // Read before the check below, so a press spent on making the ring appear is already held and
    // does not move it on the next frame.
    std::optional<PadDirection> direction = direction_pressed();
    if (!still_reachable()) {
        pick_first();
        return;  // the first press shows where the ring stands
    }
    // move() and step_slider() dereference focused_ unchecked and rely on still_reachable() having
    // passed.
    if (direction && !step_slider(*direction)) move(*direction);
    if (input.pad_button_down(PadButton::A)) tap();
}

void PadFocus::late_update() {
    show_ring();
}

void PadFocus::on_disable() {
    // Otherwise the pointer would stay down in EventSystem with nobody left to lift it.
    end_tap();
    if (SceneObject* r = ring.get()) r->set_active(false);
}

std::optional<PadDirection> PadFocus::held_direction() const {
    const Input& input = world().input();
    if (input.pad_button(PadButton::DpadUp)) return PadDirection::Up;
    if (input.pad_button(PadButton::DpadDown)) return PadDirection::Down;
    if (input.pad_button(PadButton::DpadLeft)) return PadDirection::Left;
    if (input.pad_button(PadButton::DpadRight)) return PadDirection::Right;
    float x = input.pad_axis(PadAxis::LeftX), y = input.pad_axis(PadAxis::LeftY);
    // Two limits keep a stick resting near the edge from flickering: at 0.5 a held direction goes
    // on, but a new one does not start.
    if (std::max(std::fabs(x), std::fabs(y)) < (held_ ? kStickKept : kStickPushed)) return std::nullopt;
    if (std::fabs(x) > std::fabs(y)) return x > 0.f ? PadDirection::Right : PadDirection::Left;
    return y > 0.f ? PadDirection::Up : PadDirection::Down;
}

// A direction counts once when it is taken, then again at the repeat pace while it is held.
std::optional<PadDirection> PadFocus::direction_pressed() {
    std::optional<PadDirection> d = held_direction();
    double now = world().clock().unscaled_time();
    if (!d) {
        held_.reset();
        return std::nullopt;
    }
    // A change of direction counts at once and starts the long delay again. With the defaults, a
    // direction taken at 10.0 s repeats on the first frame from 10.45 s, then at least 0.12 s
    // after each repeat.
    if (d != held_) {
        held_ = d;
        next_repeat_ = now + repeat_delay;
        return d;
    }
    if (now < next_repeat_) return std::nullopt;
    next_repeat_ = now + repeat_period;
    return d;
}

// The marked control alone is looked at every frame; the whole screen now and then, since play
// controls coming up take the mark away.
bool PadFocus::still_reachable() {
    const SceneObject* f = focused_.get();
    if (!f || role_of(*f) != PadRole::Menu || !tappable_rect(world(), *f)) return false;
    double now = world().clock().unscaled_time();
    if (now < next_check_) return true;
    next_check_ = now + kSearchPeriod;
    std::vector<Target> targets = reachable(world());
    return std::any_of(targets.begin(), targets.end(), [f](const Target& t) { return t.object == f; });
}

void PadFocus::pick_first() {
    focused_ = {};
    double now = world().clock().unscaled_time();
    // Searching casts a ray for each candidate, so with nothing to mark it is not done every
    // frame.
    if (now < next_search_) return;
    next_search_ = now + kSearchPeriod;
    std::vector<Target> targets = reachable(world());
    if (!targets.empty()) focused_ = ObjectRef(targets.front().object);
}

void PadFocus::move(PadDirection direction) {
    std::optional<Rect> from = ui_rect(*focused_);
    if (!from) return;
    std::vector<Target> targets = reachable(world());
    // With nothing that way the mark stays where it is; it does not wrap round.
    if (std::optional<size_t> next = nearest(targets, from->center(), direction))
        focused_ = ObjectRef(targets[*next].object);
}

bool PadFocus::step_slider(PadDirection direction) {
    // Up and down return false, so the mark can leave a slider; left and right are used up by it.
    if (direction != PadDirection::Left && direction != PadDirection::Right) return false;
    Slider* slider = focused_->get_component<Slider>();
    if (!slider) return false;
    float step = (slider->max_value - slider->min_value) / std::max(slider_steps, 1.f);
    // Whole-number sliders move by at least 1: a range of 0 to 10 in 20 steps gives 0.5, which
    // becomes 1. copysign keeps the direction when max_value is below min_value.
    if (slider->whole_numbers) step = std::copysign(std::max(1.f, std::round(std::fabs(step))), step);
    slider->set_value(slider->value() + (direction == PadDirection::Right ? step : -step));
    return true;
}

void PadFocus::tap() {
    SceneObject* f = focused_.get();
    if (!f || !f->get_component<Button>() || tapping_) return;
    std::optional<Rect> rect = ui_rect(*f);
    if (!rect) return;
    // The tap's state is set before the press goes out, so if a handler disables this component,
    // on_disable() can already end the tap.
    tapped_ = focused_;
    tap_point_ = rect->center();
    tapping_ = true;
    world().events().pointer_down(kPointerId, tap_point_);
}

void PadFocus::end_tap() {
    if (!tapping_) return;
    // The centre is read again so that a button that moved or changed size since the press still
    // gets its click; if it is gone, the last point serves.
    if (SceneObject* t = tapped_.get())
        if (std::optional<Rect> rect = ui_rect(*t)) tap_point_ = rect->center();
    // A click handler may disable this component and come back here; EventSystem has erased the
    // pointer by then, so the second release does nothing.
    world().events().pointer_up(kPointerId, tap_point_);
    tapped_ = {};
    tapping_ = false;
}

void PadFocus::show_ring() {
    SceneObject* r = ring.get();
    if (!r) return;
    SceneObject* f = focused_.get();
    std::optional<Rect> rect;
    if (f && world().input().pad_in_use() && f->active_in_hierarchy()) rect = ui_rect(*f);
    if (r->active_self() != rect.has_value()) r->set_active(rect.has_value());
    if (!rect) return;
    // Canvas coordinates serve as the offset from the bottom left, which needs a ring whose parent
    // starts at the canvas origin. With a margin of 8, a control at (100, 200) sized 300 by 80
    // gets a ring at (92, 192) sized 316 by 96.
    if (auto* rt = r->get_component<RectTransform>())
        rt->place(anchor::bottom_left, {rect->x - ring_margin, rect->y - ring_margin},
                  {rect->w + 2 * ring_margin, rect->h + 2 * ring_margin});
}

}  // namespace holdout
