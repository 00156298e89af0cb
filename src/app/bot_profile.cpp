#include "app/bot_profile.h"

namespace holdout {

BotProfile expert_profile() {
    BotProfile p;
    p.name = "expert";
    return p;
}

BotProfile novice_profile() {
    BotProfile p;
    p.name = "novice";
    p.auto_fire = false;
    // A newcomer watches the middle of the screen; the edges of the view go unnoticed.
    p.notice_cone = 35.f;
    p.scan_speed = 90.f;
    p.scan_seconds = 4.f;
    p.reaction_seconds = 0.3f;
    // A thumb on a glass screen: a quick swipe turns about 4 degrees a frame, and the view
    // settles on the soldier over a good part of a second.
    p.max_turn = 4.f;
    p.correction_rate = 5.f;
    p.first_aim_error = 8.f;
    p.aim_wander = 1.5f;
    p.aim_wander_seconds = 0.6f;
    p.fire_cone = 2.5f;
    p.tap_interval = 0.3f;
    p.medic_kit_below = 40;
    return p;
}

std::optional<BotProfile> find_bot_profile(std::string_view name) {
    for (BotProfile p : {expert_profile(), novice_profile()})
        if (p.name == name) return p;
    return std::nullopt;
}

std::vector<std::string> bot_profile_names() {
    return {expert_profile().name, novice_profile().name};
}

}  // namespace holdout
