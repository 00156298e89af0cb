#include "menus/weapon_card_model.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/mesh.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kPitch = 10.f;    // degrees: the model leans towards the player a little
constexpr float kFacing = -70.f;  // degrees: the turn the model starts from, its side to the player
constexpr float kRadiansPerDegree = 3.14159265f / 180.f;
constexpr int kTurnSamples = 72;  // turns of the model measured for its extent
constexpr int kCentringRounds = 8;
constexpr int kScaleRounds = 24;
constexpr float kMargin = 0.99f;  // of the frame: a sliver of room for turns between samples

Quat turn_at(float degrees) {
    return Quat::euler(kPitch, degrees + kFacing, 0.f);
}

Vec3 transformed(const float m[16], Vec3 v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

void collect_renderers(const SceneObject& o, std::unordered_set<const std::vector<Vec3>*>& out) {
    if (const auto* r = o.get_component<MeshRenderer>(); r && r->mesh) out.insert(&r->mesh->positions);
    for (const auto& child : o.children()) collect_renderers(*child, out);
}

}  // namespace

void weapon_card_model::on_enable() {
    set_active(model, true);
}

void weapon_card_model::on_disable() {
    set_active(model, false);
}

void weapon_card_model::update() {
    SceneObject* shown = model.get();
    if (!shown) return;
    // Real time: the menu may be shown with the clock stopped.
    yaw = std::fmod(yaw + turn_speed * static_cast<float>(world().clock().unscaled_delta_time()), 360.f);
    shown->set_local_rotation(turn_at(yaw));
    if (frame.exists()) stand_in_frame(*shown);
}

// The model's points as the renderer places them this frame, in the stand's space at scale 1:
// read from the draw list, because the renderer's matrices are what the player sees.
weapon_card_model::Points weapon_card_model::drawn_points(const SceneObject& shown) const {
    const SceneObject* stand = shown.parent();
    if (!stand) return {};
    std::unordered_set<const std::vector<Vec3>*> meshes;
    collect_renderers(shown, meshes);
    DrawList frame_items;
    collect_world(world(), frame_items);
    const Vec3 origin = stand->position();
    const Quat into_stand = stand->rotation().inverse();
    const float scale = std::max(stand->local_scale().x, 1e-6f);
    Points points;
    for (const MeshDrawItem& item : frame_items.meshes) {
        if (!meshes.count(item.positions)) continue;
        for (Vec3 p : *item.positions)
            points.push_back(into_stand * (transformed(item.model, p) - origin) * (1.f / scale));
    }
    return points;
}

bool weapon_card_model::measure(SceneObject& shown) {
    const Quat rotation = shown.local_rotation();
    const Vec3 position = shown.local_position();
    shown.set_local_rotation({});
    shown.set_local_position({});
    Points upright = drawn_points(shown);
    if (upright.empty()) {
        shown.set_local_rotation(rotation);
        shown.set_local_position(position);
        return false;
    }
    Vec3 low = upright.front(), high = upright.front();
    for (Vec3 p : upright) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    middle_ = (low + high) * 0.5f;
    turns_.clear();
    for (int step = 0; step < kTurnSamples; ++step) {
        const Quat turn = turn_at(360.f * static_cast<float>(step) / kTurnSamples);
        shown.set_local_rotation(turn);
        shown.set_local_position(turn * -middle_);
        turns_.push_back(drawn_points(shown));
    }
    shown.set_local_rotation(rotation);
    shown.set_local_position(position);
    measured_ = true;
    return true;
}

// Where the model's points show in the frame's plane, over every sampled turn, with the stand
// `centre` across the eye's axis and scaled by `scale`: nearer parts look larger.
weapon_card_model::Extent weapon_card_model::seen_at(Vec2 centre, float scale, bool perspective) const {
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    for (const Points& turn : turns_)
        for (Vec3 p : turn) {
            const float depth = perspective ? std::max(distance + scale * p.z, distance * 0.05f) : distance;
            const float x = (centre.x + scale * p.x) * distance / depth;
            const float y = (centre.y + scale * p.y) * distance / depth;
            e = {std::min(e.left, x), std::max(e.right, x), std::min(e.bottom, y), std::max(e.top, y)};
        }
    return e;
}

// The stand (the model's parent) is placed and scaled so that the model, turning about its own
// middle, fills the frame at its widest turn with equal room on either side and above as below.
void weapon_card_model::stand_in_frame(SceneObject& shown) {
    SceneObject* stand = shown.parent();
    const SceneObject* window = frame.get();
    if (!stand || !window) return;
    const auto rect = ui_rect(*window);
    if (!rect || (!measured_ && !measure(shown))) return;
    shown.set_local_position(shown.local_rotation() * -middle_);
    float field_of_view = 60.f;
    if (const SceneObject* eye = stand->parent())
        if (const auto* camera = eye->get_component<Camera>()) field_of_view = camera->field_of_view;
    if (fitted_ == rect && fitted_fov_ == field_of_view) {
        stand->set_local_position({stand_at_.x, stand_at_.y, distance});
        stand->set_local_scale({stand_scale_, stand_scale_, stand_scale_});
        return;
    }
    const Vec2 canvas = ui_canvas_size(world());
    const float half_height = distance * std::tan(field_of_view * 0.5f * kRadiansPerDegree);
    const float metres_per_unit = half_height / (canvas.y * 0.5f);
    room_ = {(rect->x - canvas.x * 0.5f) * metres_per_unit,
             (rect->x + rect->w - canvas.x * 0.5f) * metres_per_unit,
             (rect->y - canvas.y * 0.5f) * metres_per_unit,
             (rect->y + rect->h - canvas.y * 0.5f) * metres_per_unit};
    const Vec2 goal{(room_.left + room_.right) * 0.5f, (room_.bottom + room_.top) * 0.5f};
    const float room_w = (room_.right - room_.left) * kMargin, room_h = (room_.top - room_.bottom) * kMargin;
    // For a scale, the stand's place that centres what is seen: moving the stand moves the seen
    // extent by nearly as much, so a few rounds settle it.
    auto centred = [&](float scale) {
        Vec2 centre = goal;
        for (int round = 0; round < kCentringRounds; ++round) {
            const Extent e = seen_at(centre, scale);
            centre = centre + (goal - Vec2{(e.left + e.right) * 0.5f, (e.bottom + e.top) * 0.5f});
        }
        return centre;
    };
    auto fits = [&](float scale) {
        const Extent e = seen_at(centred(scale), scale);
        return e.right - e.left <= room_w && e.top - e.bottom <= room_h && e.left >= room_.left &&
               e.right <= room_.right && e.bottom >= room_.bottom && e.top <= room_.top;
    };
    // The largest scale that fits, between none and twice what fits flat, as if the model stood
    // in the frame's plane.
    const Extent flat = seen_at({}, 1.f, false);
    if (flat.right <= flat.left || flat.top <= flat.bottom) return;
    float small = 0.f;
    float large = 2.f * std::min(room_w / (flat.right - flat.left), room_h / (flat.top - flat.bottom));
    for (int round = 0; round < kScaleRounds; ++round) {
        const float middle = (small + large) * 0.5f;
        (fits(middle) ? small : large) = middle;
    }
    const float scale = small;
    const Vec2 centre = centred(scale);
    seen_ = seen_at(centre, scale);
    fitted_ = rect;
    fitted_fov_ = field_of_view;
    stand_at_ = centre;
    stand_scale_ = scale;
    stand->set_local_position({centre.x, centre.y, distance});
    stand->set_local_scale({scale, scale, scale});
}

}  // namespace holdout
