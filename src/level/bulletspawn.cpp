#include "level/bulletspawn.h"

#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr int kLeftmost = -1100;  // x of the copies, upper bound excluded
constexpr int kRightmost = 1100;

}  // namespace

void bulletspawn::update() {
    if (bullets.empty() || !world().input().key(Key::Space)) return;
    const float x = static_cast<float>(world().random().range(kLeftmost, kRightmost));
    world().instantiate(bullets.front(), {x, object().position().y, 0.f});
}

}  // namespace holdout
