#include "level/health_bar_controller.h"

#include <algorithm>

namespace holdout {

namespace {

constexpr float kHalfWidth = 1.5f;  // of the foreground, in its parent's units

}  // namespace

void health_bar_controller::change_health(int health_value) {
    SceneObject* fg = fg_object.get();
    if (!fg) return;
    const float x = std::clamp(static_cast<float>(health_value) / 100.f, 0.f, 1.f);
    fg->set_local_scale({x, 1.f, 1.f});
    // The left end stays where it was: the centre moves left by half of what is lost.
    fg->set_local_position({-kHalfWidth * (1.f - x), 0.f, 0.f});
}

bool health_bar_controller::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<health_bar_controller>().on("change_health", &health_bar_controller::change_health);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
