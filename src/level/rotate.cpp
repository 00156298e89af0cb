/*
 * Turns the object about one of its own axes each frame, with the axis and direction picked by a
 * text code.
 */
#include "level/rotate.h"

#include <spdlog/spdlog.h>

#include "platform/engine/world.h"

namespace holdout {

void rotate::update() {
    // At speed 10 and a frame of 0.02 s this is 0.2 degrees.
    const float per_second = speed * world().clock().delta_time();
    Vec3 axis;
    float degrees = 0.f;
    if (rotate_along == "y") {
        // Takes the raw speed, not per_second: at 10, sixty frames turn it 600 degrees.
        axis = {0, 1, 0}, degrees = speed;
    } else if (rotate_along == "x") {
        axis = {1, 0, 0}, degrees = per_second;
    } else if (rotate_along == "z") {
        axis = {0, 0, 1}, degrees = per_second;
    } else if (rotate_along == "-x") {
        axis = {1, 0, 0}, degrees = -per_second;
    } else if (rotate_along == "-z") {
        axis = {0, 0, 1}, degrees = -per_second;
    } else {
        spdlog::debug("please! check your cordinate for rotating for {}", object().name());
        // An unknown code leaves the rotation alone and logs again on the next frame.
        return;
    }
    SceneObject& o = object();
    o.set_local_rotation(o.local_rotation() * Quat::axis_angle(axis, degrees));
}

}  // namespace holdout
