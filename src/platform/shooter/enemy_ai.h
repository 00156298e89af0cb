#pragma once
// An enemy soldier's mind: walks the level's ground around obstacles, sees the player by ray
// within its range, and fires bursts with the accuracy of its template.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace holdout {

class AudioSource;
class NavGrid;
class PlayerController;

struct EnemyTemplate {
    std::string name;  // "rifleman", "scout", "heavy"
    float hit_points = 100.f;
    float accuracy = 0.3f;  // chance that a shot of a burst hits, 0 … 1
    float speed = 3.f;      // world units per second
    float sight_range = 45.f;
    int burst_size = 3;
    float shot_interval = 0.15f;  // seconds between shots of a burst
    float burst_pause = 1.6f;     // seconds between bursts
    float damage = 4.f;           // hit points per hit
    // Seconds the quickest soldier waits before its first burst at a player it has just seen;
    // the others wait up to 7/3 of this, each by its own phase.
    float reaction_time = 0.3f;
    Color uniform = Color::rgba(86, 96, 62);
};

// Sits on the root of a soldier built by build_soldier; reads its parts by name ("leg_l",
// "leg_r", "arm_l", "arm_r", "rifle/muzzle_flash") when it first runs.
class EnemyAI : public Component {
  public:
    static constexpr float kEyeHeight = 1.6f;      // metres above the feet
    static constexpr float kSightPeriod = 0.2f;    // seconds between sight rays
    static constexpr float kReplanPeriod = 1.f;    // seconds between path searches at most
    static constexpr float kAccurateRange = 12.f;  // beyond this, accuracy falls with distance
    static constexpr float kTurnSpeed = 360.f;     // degrees per second

    EnemyTemplate stats;
    // The hooks of the wave system.
    bool attack_allowed = false;     // may start an attack on the player
    bool target_found = false;       // raised when its first attack on the player begins
    bool hunt = false;               // always knows where the player is and goes after him
    float keep_min_distance = 8.f;   // metres: closer than this it backs off
    float keep_max_distance = 20.f;  // metres: farther than this it closes in (hunters: 12)

    void start() override;
    void update() override;
    void on_disable() override;

    bool sees_player() const { return sees_; }
    bool attacking() const { return attacking_; }  // a burst is under way
    int shots_fired() const { return shots_fired_; }
    bool muzzle_flash_visible() const;

  private:
    PlayerController* find_player(double now);
    void look(Vec3 eye, Vec3 chest, const PlayerController& player);
    void probe_ground(Vec3 pos);
    Vec3 decide_move(Vec3 pos, Vec3 target, double now, float& speed);
    Vec3 follow_path(Vec3 pos, Vec3 goal, double now);
    void turn_towards(Vec3 direction, float dt);
    void begin_attack(double now);
    void attack(double now, PlayerController& player, Vec3 chest);
    void shoot(PlayerController& player, Vec3 chest);
    void animate(float dt, float moved);
    void show_flash(bool on);

    Ref<PlayerController> player_;
    double player_looked_up_at_ = -1e9;
    NavGrid* nav_ = nullptr;  // this frame's grid, looked up at the start of each update
    float phase_ = 0.f;       // 0 … 1, spreads the periodic work of many soldiers over time
    float think_timer_ = 0.f;
    bool sees_ = false;
    bool aware_ = false;
    Vec3 last_seen_;
    float ground_y_ = 0.f;
    bool ground_known_ = false;
    float yaw_ = 0.f;

    std::vector<Vec3> path_;
    size_t path_next_ = 0;
    Vec3 path_goal_;
    double next_replan_at_ = 0.0;
    float strafe_sign_ = 1.f;
    double strafe_flip_at_ = 0.0;

    bool attacking_ = false;
    int burst_left_ = 0;
    double next_shot_at_ = 0.0;
    double next_burst_at_ = 0.0;
    double flash_until_ = -1.0;
    int shots_fired_ = 0;

    float walk_phase_ = 0.f;
    float stride_ = 0.f;              // 0 standing … 1 walking, eased
    std::array<ObjectRef, 4> limbs_;  // leg_l, leg_r, arm_l, arm_r
    ObjectRef flash_;
    Ref<AudioSource> audio_;
    AudioClip shot_clip_;
};

}  // namespace holdout
