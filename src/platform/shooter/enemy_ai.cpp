/*
 * Runs one soldier: an update finds the player, refreshes sight on a slower timer, then moves,
 * turns, shoots and swings the limbs, in that order. Sight drives the rest: sees_ allows a burst
 * and a fighting distance, while aware_ and last_seen_ send the soldier to where the player was
 * lost. With hunt set, he knows the player's place without seeing him. phase_, taken from the
 * spawn point, spreads the timers of different soldiers.
 */
#include "platform/shooter/enemy_ai.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/shooter/nav_grid.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_names.h"
#include "platform/shooter/shot_effects.h"

namespace holdout {

namespace {

constexpr uint32_t kSightMask = layer_bit(layers::kObstacle) | layer_bit(layers::kPlayer);
constexpr uint32_t kGroundMask = layer_bit(layers::kGround) | layer_bit(layers::kObstacle);
constexpr double kPlayerLookupPeriod = 1.0;  // seconds between searches for a missing player
constexpr float kWaypointReached = 0.35f;    // metres
constexpr float kHuntBand = 4.f;             // hunters close in to keep_min + this
constexpr float kStrafeSpeed = 0.6f;         // fraction of the walking speed
constexpr float kFlashSeconds = 0.05f;
constexpr float kReactionSpread = 4.f / 3.f;  // the slowest soldier reacts this much later, relatively
// The order must match the angles in animate().
constexpr std::string_view kLimbNames[4] = {names::kLegLeft, names::kLegRight, names::kArmLeft,
                                            names::kArmRight};
const Color kTracerColor{1.f, 0.75f, 0.35f, 0.85f};

Vec3 flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

// Degrees about y: 0 faces +z and 90 faces +x.
float heading_of(Vec3 direction) {
    return std::atan2(direction.x, direction.z) / kDegToRad;
}

// A stable 0 … 1 from the spawn position: soldiers spawn at different points, so their
// periodic work falls in different frames without a shared counter.
float spread_phase(Vec3 p) {
    float v = std::sin(p.x * 12.9898f + p.z * 78.233f + p.y * 37.719f) * 43758.547f;
    return v - std::floor(v);
}

}  // namespace

void EnemyAI::start() {
    SceneObject& self = object();
    phase_ = spread_phase(self.position());
    think_timer_ = phase_ * kSightPeriod;
    next_replan_at_ = world().clock().time() + phase_ * 0.5;
    strafe_sign_ = phase_ < 0.5f ? 1.f : -1.f;
    yaw_ = heading_of(self.rotation().forward());
    for (size_t i = 0; i < limbs_.size(); ++i) limbs_[i] = ObjectRef(self.child(kLimbNames[i]));
    SceneObject* rifle = self.child(names::kSoldierRifle);
    flash_ = ObjectRef(rifle ? rifle->child(names::kMuzzleFlash) : nullptr);
    audio_ = Ref<AudioSource>(self.get_component<AudioSource>());
    shot_clip_ = AudioClip{"shot_rifle", 0.f};
    path_.reserve(64);
    ground_y_ = self.position().y;
}

// Ends the burst and hides the flash, which is otherwise put out by update(); sees_ and aware_
// stay as they were.
void EnemyAI::on_disable() {
    attacking_ = false;
    burst_left_ = 0;
    flash_until_ = -1.0;
    show_flash(false);
}

bool EnemyAI::muzzle_flash_visible() const {
    return flash_until_ >= 0.0 && world().clock().time() < flash_until_;
}

// Keeps the player once found and otherwise searches at most once a second, returning null in
// between.
PlayerController* EnemyAI::find_player(double now) {
    if (PlayerController* p = player_.get()) return p;
    if (now - player_looked_up_at_ < kPlayerLookupPeriod) return nullptr;
    player_looked_up_at_ = now;
    SceneObject* holder = world().find_with_tag(tags::kPlayer).get();
    player_ = Ref<PlayerController>(holder ? holder->get_component_in_children<PlayerController>() : nullptr);
    return player_.get();
}

void EnemyAI::update() {
    float dt = world().clock().delta_time();
    if (dt <= 0.f) return;
    double now = world().clock().time();
    SceneObject& self = object();
    Vec3 pos = self.position();
    // Looked up every frame: a scene being loaded may replace the grid while this one lives.
    nav_ = world().service<NavGrid>();
    PlayerController* player = find_player(now);
    // The soldier stops, but a lit flash must still go out and the legs come to rest.
    if (!player || player->is_dead()) {
        sees_ = false;
        attacking_ = false;
        if (!muzzle_flash_visible()) show_flash(false);
        animate(dt, 0.f);
        return;
    }
    Vec3 target = player->object().position();
    Vec3 chest = target + Vec3{0.f, player->eye_height() * 0.8f, 0.f};

    think_timer_ -= dt;
    if (think_timer_ <= 0.f) {
        // Adding the period keeps the rhythm when a frame overshoots; the floor of zero stops
        // missed looks from piling up after a long frame.
        think_timer_ = std::max(0.f, think_timer_ + kSightPeriod);
        look(pos + Vec3{0.f, kEyeHeight, 0.f}, chest, *player);
        probe_ground(pos);
    }
    // Between looks the player's place is still followed each frame, as long as the last look saw
    // him.
    if (sees_ || hunt) {
        aware_ = true;
        last_seen_ = target;
    }

    float speed = 0.f;
    Vec3 direction = decide_move(pos, target, now, speed);
    float moved = 0.f;
    if (speed > 0.f && direction.length_squared() > 1e-6f) {
        Vec3 next = pos + direction * (speed * dt);
        // A step must end on walkable ground, unless the soldier already stands off it and has to
        // get back. A blocked step turns the strafe around.
        if (!nav_ || nav_->walkable(next) || !nav_->walkable(pos)) {
            pos = next;
            moved = speed;
        } else {
            strafe_sign_ = -strafe_sign_;
        }
    }
    // Until a probe has hit ground, the soldier keeps his own height.
    if (ground_known_) pos.y = ground_y_;
    self.set_position(pos);
    turn_towards(sees_ ? flat(target - pos) : direction, dt);

    attack(now, *player, chest);
    if (!muzzle_flash_visible()) show_flash(false);
    animate(dt, moved);
}

// Sees the player when he is in range and the first thing the ray meets is his object or a child
// of it. Other soldiers are not in the mask and do not block the view; without Physics, range
// alone decides.
void EnemyAI::look(Vec3 eye, Vec3 chest, const PlayerController& player) {
    bool was = sees_;
    sees_ = false;
    Vec3 to = chest - eye;
    float d = to.length();
    if (d <= stats.sight_range) {
        Physics* physics = world().service<Physics>();
        RaycastHit hit;
        if (!physics) {
            sees_ = true;
        } else if (physics->raycast(eye, to, d + 0.5f, hit, kSightMask)) {
            for (SceneObject* o = hit.object; o; o = o->parent())
                if (o == &player.object()) sees_ = true;
        }
    }
    // A moment to react before the first burst at a player just seen.
    if (sees_ && !was) {
        // phase_ stretches the delay to between 1 and 2.33 times reaction_time: 0.3 s becomes 0.3
        // to 0.7 s. The later time wins, so a new sighting never cuts a burst pause short.
        double react = world().clock().time() + stats.reaction_time * (1.f + kReactionSpread * phase_);
        next_burst_at_ = std::max(next_burst_at_, react);
    }
}

void EnemyAI::probe_ground(Vec3 pos) {
    Physics* physics = world().service<Physics>();
    if (!physics) return;
    RaycastHit hit;
    // Reaches 3 m below the feet; a miss keeps the last known height.
    if (physics->raycast(pos + Vec3{0.f, 1.f, 0.f}, {0, -1, 0}, 4.f, hit, kGroundMask)) {
        ground_y_ = hit.point.y;
        ground_known_ = true;
    }
}

// Returns a flat unit direction, or zero to stand, and sets speed. In sight of the player, the
// soldier closes in from beyond the band, backs away inside keep_min_distance and strafes in
// between; out of sight, he follows a path to the goal.
Vec3 EnemyAI::decide_move(Vec3 pos, Vec3 target, double now, float& speed) {
    speed = stats.speed;
    if (!aware_) {
        speed = 0.f;
        return {};
    }
    Vec3 to = flat(target - pos);
    float d = to.length();
    if (sees_) {
        // With distances of 10 and 25 m, a hunter closes in to 14 m while the others stop at 25.
        float band_max =
            hunt ? std::min(keep_max_distance, keep_min_distance + kHuntBand) : keep_max_distance;
        if (d > band_max) return follow_path(pos, target, now);
        // He now moves freely, so the next chase must plan from his new place.
        path_.clear();
        if (d < keep_min_distance) return d > 1e-4f ? to * (-1.f / d) : Vec3{};
        if (time_reached(now, strafe_flip_at_)) {
            strafe_sign_ = -strafe_sign_;
            strafe_flip_at_ = now + 1.5 + 1.5 * phase_;
        }
        speed = stats.speed * kStrafeSpeed;
        // At a right angle to the player and still of length d, hence the division below.
        Vec3 across{to.z, 0.f, -to.x};
        return d > 1e-4f ? across * (strafe_sign_ / d) : Vec3{};
    }
    Vec3 goal = hunt ? target : last_seen_;
    if (!hunt && flat(goal - pos).length() < 1.f) {
        // Reached the place where the player was last seen, and he is not there.
        aware_ = false;
        speed = 0.f;
        return {};
    }
    return follow_path(pos, goal, now);
}

Vec3 EnemyAI::follow_path(Vec3 pos, Vec3 goal, double now) {
    if (!nav_) return flat(goal - pos).normalized();
    // Used up, or planned for a goal now more than 1.5 m off. An outdated path is still walked
    // until the replan time, which limits the searches.
    bool stale = path_next_ >= path_.size() || flat(goal - path_goal_).length() > 1.5f;
    if (stale && time_reached(now, next_replan_at_)) {
        nav_->find_path(pos, goal, path_);
        path_next_ = 0;
        path_goal_ = goal;
        next_replan_at_ = now + kReplanPeriod;
    }
    while (path_next_ < path_.size() && flat(path_[path_next_] - pos).length() < kWaypointReached)
        ++path_next_;
    // No route, or its end reached: he stands until the next search.
    if (path_next_ >= path_.size()) return {};
    return flat(path_[path_next_] - pos).normalized();
}

void EnemyAI::turn_towards(Vec3 direction, float dt) {
    if (direction.length_squared() < 1e-6f) return;
    float wanted = heading_of(direction);
    // Takes the short way round: from 350 to 10 degrees the difference is 20, not -340.
    float diff = std::remainder(wanted - yaw_, 360.f);
    float step = kTurnSpeed * dt;
    yaw_ += std::clamp(diff, -step, step);
    object().set_rotation(Quat::axis_angle({0, 1, 0}, yaw_));
}

// --- Attack ----------------------------------------------------------------------------------

void EnemyAI::begin_attack(double now) {
    // Entering an attack marks the player found, permitted or not; only permission goes on.
    target_found = true;
    // attacking_ stays false, so attack() tries again each frame while the player is in sight, and
    // permission takes effect on the next try.
    if (!attack_allowed) return;
    attacking_ = true;
    burst_left_ = std::max(1, stats.burst_size);
    next_shot_at_ = now;
}

// Sight is needed to begin a burst, not to finish it; shots fired after losing it miss.
void EnemyAI::attack(double now, PlayerController& player, Vec3 chest) {
    if (!attacking_) {
        if (sees_ && time_reached(now, next_burst_at_)) begin_attack(now);
        if (!attacking_) return;
    }
    while (burst_left_ > 0 && time_reached(now, next_shot_at_) && !player.is_dead()) {
        shoot(player, chest);
        --burst_left_;
        // Counted from the due time, not from now, so the rate holds at low frame rates: with a
        // 0.1 s interval, a 0.25 s frame fires the shots of 0, 0.1 and 0.2 s together.
        next_shot_at_ += stats.shot_interval;
    }
    if (burst_left_ <= 0 || player.is_dead()) {
        attacking_ = false;
        next_burst_at_ = now + stats.burst_pause;
    }
}

void EnemyAI::shoot(PlayerController& player, Vec3 chest) {
    ++shots_fired_;
    flash_until_ = world().clock().time() + kFlashSeconds;
    show_flash(true);
    SceneObject* flash = flash_.get();
    Vec3 muzzle = flash ? flash->position() : object().transform_point({0.2f, 1.35f, 0.7f});
    float d = distance(muzzle, chest);
    // Full accuracy up to kAccurateRange, half at twice that, and never less than a fifth of it.
    float chance = stats.accuracy * std::clamp(kAccurateRange / std::max(d, kAccurateRange), 0.2f, 1.f);
    Random& random = world().random();
    bool hit = sees_ && random.value() < chance;
    Vec3 aim = chest;
    if (!hit) {
        // A near miss, passing beside the player's head or at his feet.
        Vec3 across = flat(cross(chest - muzzle, {0, 1, 0})).normalized();
        aim = chest + across * random.range(-1.5f, 1.5f) + Vec3{0.f, random.range(-1.f, 0.8f), 0.f};
        // Carries the tracer on past the player instead of ending it beside him.
        aim = muzzle + (aim - muzzle) * 1.3f;
    }
    ShotEffects& effects = ShotEffects::of(world());
    effects.muzzle_flash(muzzle, aim - muzzle);
    effects.incoming_tracer(muzzle, aim, player.object().position() + Vec3{0.f, player.eye_height(), 0.f},
                            kTracerColor);
    if (AudioSource* audio = audio_.get()) audio->play_one_shot(shot_clip_, 0.6f);
    if (hit) player.apply_damage(stats.damage, muzzle);
}

void EnemyAI::show_flash(bool on) {
    if (SceneObject* flash = flash_.get(); flash && flash->active_self() != on) flash->set_active(on);
}

// --- Walk ------------------------------------------------------------------------------------

void EnemyAI::animate(float dt, float moved) {
    float wanted = moved > 0.f ? 1.f : 0.f;
    if (stride_ == wanted && wanted == 0.f) return;
    // Eases in and out over a quarter of a second, so the limbs do not snap.
    stride_ += std::clamp(wanted - stride_, -4.f * dt, 4.f * dt);
    walk_phase_ = std::fmod(walk_phase_ + dt * (2.f + moved * 1.6f), 2.f * kPi);
    float swing = std::sin(walk_phase_) * 32.f * stride_;
    // The legs swing against each other by up to 32 degrees; the arms stay raised and sway a
    // little.
    const float angles[4] = {swing, -swing, -50.f - swing * 0.2f, -65.f + swing * 0.15f};
    for (size_t i = 0; i < limbs_.size(); ++i)
        if (SceneObject* limb = limbs_[i].get())
            limb->set_local_rotation(Quat::axis_angle({1, 0, 0}, angles[i]));
}

}  // namespace holdout
