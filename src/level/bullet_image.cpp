#include "level/bullet_image.h"

namespace holdout {

namespace {

constexpr float kFloor = -1000.f;

}  // namespace

void bulletImage::start() {
    y = object().position().y;
}

void bulletImage::update() {
    SceneObject& o = object();
    Vec3 p = o.position();
    if (p.y >= kFloor) return;
    o.set_position({p.x, y, p.z});
    // Off and on again, so that whatever starts on activation (the fall) starts over.
    o.set_active(false);
    o.set_active(true);
}

}  // namespace holdout
