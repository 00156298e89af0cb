#pragma once
// How the autoplay bot plays: the expert sees, turns and aims at once and lets automatic fire
// shoot; the novice plays as a newcomer does, with a human's reaction time, an aim that wanders
// off the soldier and is brought back, and a finger on the FIRE button.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

struct BotProfile {
    std::string name;
    bool auto_fire = true;  // false: switches AUTO FIRE off and holds FIRE itself
    // Degrees either side of the view within which it notices a soldier in the open; 180: it
    // always knows where every soldier is.
    float notice_cone = 180.f;
    float scan_speed = 0.f;          // degrees per second it turns looking for soldiers
    float scan_seconds = 0.f;        // it looks around this long before it walks to the radar's nearest
    float reaction_seconds = 0.f;    // before it turns to a soldier it has just seen
    float max_turn = 6.f;            // degrees per frame
    float correction_rate = 0.f;     // share of the aim error taken back per second; 0: all at once
    float first_aim_error = 0.f;     // degrees: how far the first turn to a soldier lands off him
    float aim_wander = 0.f;          // degrees: how far the aim strays around the soldier it holds
    float aim_wander_seconds = 1.f;  // how long a stray keeps its direction
    float fire_cone = 0.f;           // degrees off the soldier within which it holds FIRE
    float tap_interval = 0.25f;      // seconds between presses of FIRE with a single-shot weapon
    int medic_kit_below = 55;        // health percent at which it uses a med kit
};

BotProfile expert_profile();
BotProfile novice_profile();
// The profile of that name; none for an unknown name.
std::optional<BotProfile> find_bot_profile(std::string_view name);
std::vector<std::string> bot_profile_names();

}  // namespace holdout
