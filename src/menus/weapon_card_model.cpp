#include "menus/weapon_card_model.h"

#include <cmath>

#include "platform/engine/world.h"

namespace holdout {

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
    shown->set_local_rotation(Quat::euler(10.f, yaw - 70.f, 0.f));
}

}  // namespace holdout
