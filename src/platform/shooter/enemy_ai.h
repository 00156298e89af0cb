#pragma once
// An enemy soldier's mind: walks the level's ground around obstacles, sees the player by ray
// within its range, and fires bursts with the accuracy of its template.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace holdout {

struct EnemyTemplate {
    std::string name;               // "rifleman", "scout", "heavy"
    float hit_points = 100.f;
    float accuracy = 0.3f;          // chance that a shot of a burst hits, 0 … 1
    float speed = 3.f;              // world units per second
    float sight_range = 45.f;
    int burst_size = 3;
    float shot_interval = 0.15f;    // seconds between shots of a burst
    float burst_pause = 1.6f;       // seconds between bursts
    float damage = 4.f;             // hit points per hit
    Color uniform = Color::rgba(86, 96, 62);
};

class EnemyAI : public Component {
public:
    EnemyTemplate stats;
    // The hooks of the wave system.
    bool attack_allowed = false;  // may start an attack on the player
    bool target_found = false;    // raised when its first attack on the player begins
    bool hunt = false;            // always knows where the player is and goes after him

    void update() override;
};

}  // namespace holdout
