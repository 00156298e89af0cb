/*
 * Runs a pick-up and carry cycle from `update`. While the object is free, a right press over it
 * with the modifier held calls `pick_up`, which records the depth and grab offset; `carry` then
 * uses both until the button is up. The camera is shared, the hold state is per instance.
 */
#include "level/nl_drag_object.h"

#include <cmath>

#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kTurnSpeed = 100.f;  // degrees per second at full axis

// The ray may hit a child of the target, so the hit object's ancestors are tried too.
bool within(const SceneObject* hit, const SceneObject& target) {
    for (const SceneObject* o = hit; o; o = o->parent())
        if (o == &target) return true;
    return false;
}

}  // namespace

void Nl_DragObject::start() {
    rigidboy = object().get_component<Rigidbody>();
}

Camera* Nl_DragObject::camera() {
    if (!Cam.get().exists())
        if (SceneObject* eye = world().main_camera()) Cam = Ref<Camera>(eye->get_component<Camera>());
    return Cam.get().get();
}

Vec3 Nl_DragObject::mouse_point(const Camera& camera, float depth) const {
    Vec3 origin, direction;
    camera.screen_ray(world().input().mouse_position(), world().input().screen_size(), origin, direction);
    // `depth` runs along the camera's forward axis, so a slanted ray must go further: with a unit
    // direction 60 degrees off, `along` is 0.5 and depth 4 takes 8 units.
    float along = dot(direction, camera.object().forward());
    if (std::fabs(along) < 1e-6f) return origin + direction * depth;
    return origin + direction * (depth / along);
}

bool Nl_DragObject::mouse_over_object(Camera& camera) const {
    Vec3 origin, direction;
    camera.screen_ray(world().input().mouse_position(), world().input().screen_size(), origin, direction);
    RaycastHit hit;
    return world().physics().raycast(origin, direction, camera.far_plane, hit) &&
           within(hit.object, object());
}

void Nl_DragObject::pick_up(Camera& camera) {
    Rigidbody* body = rigidboy.get();
    if (!body) return;
    isTaken = true;
    distanceZ = distance(camera.object().position(), object().position());
    // Keeps the object from jumping to the mouse point when carrying starts.
    offset = object().position() - mouse_point(camera, distanceZ);
    body->velocity = {};
    body->use_gravity = false;
    body->freeze_rotation = true;
}

void Nl_DragObject::carry(const Camera& camera) {
    Input& input = world().input();
    Rigidbody* body = rigidboy.get();
    if (input.mouse_button(MouseButton::Right)) {
        object().set_position(mouse_point(camera, distanceZ) + offset);
    } else {
        if (body) {
            body->use_gravity = true;
            body->freeze_rotation = false;
        }
        isTaken = false;
    }
    if (!input.key(modifier)) return;
    float dt = world().clock().delta_time();
    float h = input.axis("Horizontal"), v = input.axis("Vertical");
    Quat turn = object().local_rotation();
    // Multiplying on the right turns the object about its own axes, not its parent's.
    if (h != 0.f) turn = turn * Quat::axis_angle({0, 1, 0}, kTurnSpeed * h * dt);
    if (v != 0.f) turn = turn * Quat::axis_angle({1, 0, 0}, kTurnSpeed * v * dt);
    object().set_local_rotation(turn);
}

void Nl_DragObject::update() {
    Camera* cam = camera();
    if (!cam) return;
    Input& input = world().input();
    if (!isTaken && input.key(modifier) && input.mouse_button_down(MouseButton::Right) &&
        mouse_over_object(*cam))
        pick_up(*cam);
    // Tested after the pick-up, so carrying begins in the same frame.
    if (isTaken) carry(*cam);
}

}  // namespace holdout
