#include "menus/weapon_card_model.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/mesh.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kPitch = 10.f;  // degrees: the model leans towards the player a little
constexpr float kRadiansPerDegree = 3.14159265f / 180.f;
constexpr int kTurnSamples = 36;  // turns of the model measured for its reach

// How much the model may be scaled so that, `distance` from the eye, a point `across` from its
// middle at `depth` towards the eye stays within `room` of the middle in view.
float fitting_scale(float room, float across, float depth, float distance) {
    if (across <= 0.f) return 1e9f;
    return room * distance / (across * distance + room * depth);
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
    shown->set_local_rotation(Quat::euler(kPitch, yaw - 70.f, 0.f));
    if (frame.exists()) stand_in_frame(*shown);
}

std::vector<Vec3> weapon_card_model::points_of(const SceneObject& shown) {
    std::vector<Vec3> points;
    for (const auto& part : shown.children())
        if (const auto* renderer = part->get_component<MeshRenderer>(); renderer && renderer->mesh)
            for (Vec3 p : renderer->mesh->positions) points.push_back(part->local_position() + p);
    return points;
}

void weapon_card_model::measure(const SceneObject& shown) {
    measured_ = true;
    const std::vector<Vec3> points = points_of(shown);
    if (points.empty()) return;
    Vec3 low = points.front(), high = points.front();
    for (Vec3 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    middle_ = (low + high) * 0.5f;
    reach_ = {};
    for (int step = 0; step < kTurnSamples; ++step) {
        const Quat turn = Quat::euler(kPitch, 360.f * static_cast<float>(step) / kTurnSamples, 0.f);
        for (Vec3 p : points) {
            const Vec3 q = turn * (p - middle_);
            reach_ = {std::max(reach_.x, std::fabs(q.x)), std::max(reach_.y, std::fabs(q.y)),
                      std::max(reach_.z, std::fabs(q.z))};
        }
    }
}

// The stand (the model's parent) goes where the frame's middle shows at the model's distance,
// shrunk until the model's sphere fits the frame; the model turns about its own middle.
void weapon_card_model::stand_in_frame(SceneObject& shown) {
    SceneObject* stand = shown.parent();
    const SceneObject* window = frame.get();
    if (!stand || !window) return;
    if (!measured_) measure(shown);
    const auto rect = ui_rect(*window);
    if (!rect || reach_.z <= 0.f) return;
    float field_of_view = 60.f;
    if (const SceneObject* eye = stand->parent())
        if (const auto* camera = eye->get_component<Camera>()) field_of_view = camera->field_of_view;
    const Vec2 canvas = ui_canvas_size(world());
    const float half_height = distance * std::tan(field_of_view * 0.5f * kRadiansPerDegree);
    const float metres_per_unit = half_height / (canvas.y * 0.5f);
    const Vec2 middle = rect->center();
    stand->set_local_position({(middle.x - canvas.x * 0.5f) * metres_per_unit,
                               (middle.y - canvas.y * 0.5f) * metres_per_unit, distance});
    // Nearer parts look larger: the turn brings every part up to reach_.z towards the eye.
    const float scale =
        std::min(fitting_scale(rect->w * 0.5f * metres_per_unit, reach_.x, reach_.z, distance),
                 fitting_scale(rect->h * 0.5f * metres_per_unit, reach_.y, reach_.z, distance));
    stand->set_local_scale({scale, scale, scale});
    shown.set_local_position(shown.local_rotation() * -middle_);
}

}  // namespace holdout
