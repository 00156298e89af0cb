/*
 * Spins the object about its own z axis at a fixed rate, whatever the frame rate.
 */
#include "level/rotate_about_z.h"

#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kDegreesPerSecond = 1000.f;

}  // namespace

void Rotate::update() {
    SceneObject& o = object();
    // A frame of 0.02 s turns it 20 degrees.
    const float degrees = kDegreesPerSecond * world().clock().delta_time();
    o.set_local_rotation(o.local_rotation() * Quat::axis_angle({0, 0, 1}, degrees));
}

}  // namespace holdout
