/*
 * Runs the player: health, view, weapon trigger and walking. Each update() takes up a turn made
 * from outside, fades the recoil, reads input, moves the body, fires, and finally writes the view
 * to the body and the eye. Yaw belongs to the body and pitch to the eye, with recoil kept apart
 * from both so that it can fade without changing the aim. Damage goes through apply_damage(),
 * which informs the HUD and listeners before a death is handled; after death, update() does
 * nothing more.
 */
#include "platform/shooter/player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/shooter/shooter_names.h"

namespace holdout {

namespace {

// Obstacles are ground as well as walls, so the player can stand on top of them.
constexpr uint32_t kGroundMask = layer_bit(layers::kGround) | layer_bit(layers::kObstacle);
constexpr uint32_t kBlockMask = layer_bit(layers::kObstacle);
constexpr float kGroundSnap = 0.3f;  // metres a walking player follows the ground down
constexpr float kEyeSpeed = 5.f;     // metres per second of crouching and standing up
constexpr float kContact = 1e-3f;
constexpr double kHudLookupPeriod = 1.0;  // seconds between searches for a missing HUD

}  // namespace

void PlayerController::awake() {
    if (!camera) camera = ObjectRef(object().child(names::kEye));
    if (!camera) camera = ObjectRef(world().main_camera());
}

void PlayerController::start() {
    PrefsStore& prefs = world().prefs();
    float armour = stored_armour(prefs);
    // The stored armour is the starting health, and healing may go up to twice that: armour 120
    // starts at 120, shown as 100 percent, and can reach 240, or 200 percent.
    hit_points_ = armour;
    starting_hit_points_ = armour;
    max_hit_points_ = 2.f * armour;
    shows_wave_counter_ = prefs.get_int("Game Type") == 2;
    if (SceneObject* counter = object().child(names::kWaveCounter)) counter->set_active(shows_wave_counter_);
    // Read before apply_view(), which writes eye_height_ back into the eye's position.
    if (SceneObject* eye = camera.get()) eye_height_ = eye->local_position().y;
    follow_outside_turn();
    apply_view();
}

void PlayerController::follow_outside_turn() {
    // A spawn point or a script may have turned the player: take its heading as the yaw.
    if (object().local_rotation() == applied_rotation_) return;
    Vec3 f = object().local_rotation().forward();
    // Yaw 0 faces +z and 90 faces +x. A forward pointing almost straight up or down has no usable
    // heading, so the old yaw stays.
    if (std::fabs(f.x) + std::fabs(f.z) > 1e-4f) yaw_ = std::atan2(f.x, f.z) / kDegToRad;
}

bool PlayerController::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<PlayerController>()
                                  .on("use_medic_kit", &PlayerController::use_medic_kit)
                                  .on("do_not_move", &PlayerController::do_not_move)
                                  .on("now_move", &PlayerController::now_move);
    return table.dispatch(*this, name, arg);
}

// --- Health ----------------------------------------------------------------------------------

float PlayerController::stored_armour(const PrefsStore& prefs) {
    float armour = prefs.get_float("PlayerArmour", kDefaultArmour);
    // This test has to come before the clamp, because std::clamp passes a NaN through unchanged.
    if (!std::isfinite(armour)) return kDefaultArmour;
    return std::clamp(armour, 1.f, kMostArmour);
}

int PlayerController::health_percent() const {
    if (starting_hit_points_ <= 0.f) return 0;
    return static_cast<int>(std::lround(100.f * hit_points_ / starting_hit_points_));
}

void PlayerController::apply_damage(float amount, std::optional<Vec3> source) {
    if (dead_ || amount <= 0.f) return;
    hit_points_ = std::max(0.f, hit_points_ - amount);
    report_health();
    // Listeners hear of the damage only when its source is known, and before die(), so the fatal
    // hit is reported to them too.
    if (source)
        for (const auto& listener : damage_listeners)
            if (DamageListener* l = listener.get()) l->player_damaged_from(*source, amount);
    if (hit_points_ <= 0.f) die();
}

void PlayerController::report_hit(const HitReport& hit) {
    for (const auto& listener : hit_listeners)
        if (HitListener* l = listener.get()) l->hit_landed(hit);
}

void PlayerController::heal(float amount) {
    if (dead_ || amount <= 0.f) return;
    hit_points_ = std::min(max_hit_points_, hit_points_ + amount);
    report_health();
}

void PlayerController::use_medic_kit() {
    heal(kMedicKitHealth);
}

void PlayerController::report_health() {
    // Hits come many times a second from many enemies: keep the HUD found, and look again
    // for a missing one only now and then.
    if (!hud_) {
        double now = world().clock().unscaled_time();
        // The second condition treats a very old time as "never looked up", so that the first
        // search is not held back early in the clock's run.
        if (now - hud_looked_up_at_ < kHudLookupPeriod && hud_looked_up_at_ > -1e8) return;
        hud_looked_up_at_ = now;
        hud_ = world().find_with_tag(tags::kInGameGui);
    }
    // The HUD is sent the share lost, not the share left: 75 of 100 points sends 25. Healing above
    // the starting health makes the value negative.
    if (SceneObject* hud = hud_.get()) hud->send_message("health_changes", 100 - health_percent(), false);
}

void PlayerController::die() {
    if (dead_) return;
    // Set before any message goes out, so that damage or another die() caused by a listener
    // returns at once.
    dead_ = true;
    fire_held_ = false;
    if (SceneObject* eye = world().main_camera()) eye->send_message("play_player_killed_sound", {}, true);
    if (auto* audio = object().get_component<AudioSource>())
        audio->play_one_shot(AudioClip{"player_death", 0.f});
    if (PlayerDeathListener* listener = death_listener.get()) listener->CallGameFail();
}

// --- Controls --------------------------------------------------------------------------------

void PlayerController::add_look(Vec2 degrees) {
    yaw_ = std::fmod(yaw_ + degrees.x, 360.f);
    pitch_ = std::clamp(pitch_ + degrees.y, -kMaxPitch, kMaxPitch);
    apply_view();
}

void PlayerController::turn_view(Vec2 degrees) {
    Vec2 gain = look_gain();
    add_look({degrees.x * gain.x, degrees.y * gain.y});
}

Vec2 PlayerController::look_gain() const {
    float zoom = 1.f;
    if (Weapon* weapon = current_weapon()) {
        // Turning slows with the zoom by the ratio of the half-angle tangents, which keeps the
        // picture's speed at the screen centre about equal. From 60 to 30 degrees the factor is
        // 0.268 / 0.577, about 0.46.
        float wide = std::tan(weapon->unzoomed_fov * 0.5f * kDegToRad);
        float now = std::tan(weapon->field_of_view() * 0.5f * kDegToRad);
        if (wide > 0.f) zoom = now / wide;
    }
    float gain = look_scale * zoom;
    return {gain, invert_look ? -gain : gain};
}

void PlayerController::kick_view(Vec2 degrees) {
    // Kicks add up while a burst lasts, but each axis stays within kMaxRecoil.
    recoil_ = {std::clamp(recoil_.x + degrees.x, -kMaxRecoil, kMaxRecoil),
               std::clamp(recoil_.y + degrees.y, -kMaxRecoil, kMaxRecoil)};
    apply_view();
}

void PlayerController::recover_from_recoil(float dt) {
    if (recoil_.x == 0.f && recoil_.y == 0.f) return;
    // The exponential makes the fade independent of the frame rate: two steps of 0.01 s shrink the
    // recoil exactly as much as one of 0.02 s.
    recoil_ = recoil_ * std::exp(-kRecoilRecovery * dt);
    // The tail of the curve would last for ever: below a hundredth of a degree it is gone.
    if (recoil_.length() < 0.01f) recoil_ = {};
}

float PlayerController::view_pitch() const {
    // The sum is clamped again, since a kick at the highest pitch would otherwise tip the view
    // past the limit.
    return std::clamp(pitch_ + recoil_.y, -kMaxPitch, kMaxPitch);
}

void PlayerController::set_yaw(float degrees) {
    yaw_ = std::fmod(degrees, 360.f);
    apply_view();
}

void PlayerController::apply_view() {
    // Remembered for follow_outside_turn(), which would otherwise take this turn for one from
    // outside.
    applied_rotation_ = Quat::axis_angle({0, 1, 0}, yaw_);
    object().set_local_rotation(applied_rotation_);
    if (SceneObject* eye = camera.get()) {
        // Positive pitch looks up, which turns forward (+z) towards +y: a negative turn about x.
        // The recoil turns the eye only, so the body keeps its heading while the kick fades.
        Quat kick_aside = Quat::axis_angle({0, 1, 0}, recoil_.x);
        eye->set_local_rotation(kick_aside * Quat::axis_angle({1, 0, 0}, -view_pitch()));
        Vec3 p = eye->local_position();
        eye->set_local_position({p.x, eye_height_, p.z});
    }
}

void PlayerController::jump() {
    if (dead_ || !grounded_) return;
    // For a crouching player the first press only stands up; a jump needs another.
    if (crouched_) {
        set_crouched(false);
        return;
    }
    vertical_speed_ = jump_speed;
    grounded_ = false;
}

void PlayerController::set_crouched(bool crouched) {
    crouched_ = crouched;
}

void PlayerController::do_not_move(int finger_id) {
    (void)finger_id;
    // This blocks walking only: move() zeroes the input, while gravity, looking and firing go on.
    movement_held_ = true;
}

void PlayerController::now_move() {
    movement_held_ = false;
}

Weapon* PlayerController::current_weapon() const {
    auto* manager = object().get_component<WeaponManager>();
    return manager ? manager->current() : nullptr;
}

float PlayerController::move_speed() const {
    return walk_speed * kMetresPerWalkUnit * (crouched_ ? 0.5f : 1.f);
}

// --- Frame -----------------------------------------------------------------------------------

void PlayerController::update() {
    float dt = world().clock().delta_time();
    if (dead_ || dt <= 0.f) {
        // Input given for this frame is dropped, so it cannot move the player later, when time
        // runs again.
        move_input_fresh_ = false;
        return;
    }
    follow_outside_turn();
    recover_from_recoil(dt);
    read_keyboard_and_mouse();
    move(dt);
    fire();
    float target_eye = crouched_ ? kCrouchEyeHeight : kEyeHeight;
    float step = kEyeSpeed * dt;
    // The eye moves at a fixed speed, 0.1 m in a frame of 0.02 s, and takes the target value
    // itself once within a step, so it cannot overshoot and swing back.
    eye_height_ = std::abs(target_eye - eye_height_) <= step
                      ? target_eye
                      : eye_height_ + (target_eye > eye_height_ ? step : -step);
    apply_view();
}

void PlayerController::read_keyboard_and_mouse() {
    const Input& input = world().input();
    // Movement marked fresh replaces the keyboard axes for one update; clearing the flag hands
    // control back to the keys unless it is set again.
    if (!move_input_fresh_) move_input_ = {input.axis("Horizontal"), input.axis("Vertical")};
    move_input_fresh_ = false;
    if (input.key_down(Key::Space)) jump();
    if (input.key_down(Key::C)) set_crouched(!crouched_);
    if (input.key_down(Key::R))
        if (Weapon* w = current_weapon()) w->reload();
    if (keyboard_switches_weapons && input.key_down(Key::Q))
        if (auto* manager = object().get_component<WeaponManager>()) manager->next();
    // Drags on the screen turn the view through the interface; here only a captured mouse does.
    if (pointer_captured) {
        Vec2 d = input.mouse_delta();
        if (d.x != 0.f || d.y != 0.f) turn_view(d * look_sensitivity);
    }
}

void PlayerController::fire() {
    Weapon* weapon = current_weapon();
    if (!fire_held_) {
        // Letting go of the trigger readies the next single shot. This comes before the weapon
        // check, so it also works with empty hands.
        shot_this_press_ = false;
        return;
    }
    if (!weapon) return;
    if (weapon->stats.automatic) {
        weapon->fire_request();
    } else if (!shot_this_press_ && weapon->fire_request()) {
        // A single-shot weapon fires once per press, as soon as it is ready.
        shot_this_press_ = true;
    }
}

void PlayerController::move(float dt) {
    Vec2 in = move_input_;
    float length = in.length();
    // Only input longer than 1 is shortened: both keys (1, 1) become about (0.71, 0.71), so
    // diagonals are no faster, while a half-pushed stick still walks slowly.
    if (length > 1.f) in = in * (1.f / length);
    if (movement_held_) in = {};
    float yaw = yaw_ * kDegToRad;
    Vec3 forward{std::sin(yaw), 0.f, std::cos(yaw)}, right{std::cos(yaw), 0.f, -std::sin(yaw)};
    Vec3 delta = (right * in.x + forward * in.y) * (move_speed() * dt);

    Vec3 pos = object().position();
    Physics* physics = world().service<Physics>();
    if (!physics) {
        object().set_position(pos + delta);
        return;
    }
    // The sideways step comes first, so that the ground is probed under the new place.
    pos = slide(pos, delta);

    vertical_speed_ += gravity * dt;
    float fall = vertical_speed_ * dt;
    float snap = grounded_ ? kGroundSnap : 0.f;
    // The ray starts at step height above the feet, so ground slightly higher than the feet is
    // found too and the player is lifted onto it.
    Vec3 probe{pos.x, pos.y + kStepHeight, pos.z};
    RaycastHit hit;
    float reach = kStepHeight + std::max(0.f, -fall) + snap + 0.01f;
    bool ground = physics->raycast(probe, {0, -1, 0}, reach, hit, kGroundMask);
    float next_feet = pos.y + fall;
    // A rising player never lands, which lets a jump leave the ground. While grounded, a drop of
    // up to 0.3 m is followed down, as on stairs or slopes; in the air snap is 0 and the feet must
    // really reach the ground.
    if (ground && vertical_speed_ <= 0.f && next_feet <= hit.point.y + snap) {
        pos.y = hit.point.y;
        vertical_speed_ = 0.f;
        grounded_ = true;
    } else {
        pos.y = next_feet;
        grounded_ = false;
    }
    object().set_position(pos);
}

// Needs the Physics service, which move() has checked before calling. Returns the position after
// the step, with the height unchanged.
Vec3 PlayerController::slide(Vec3 pos, Vec3 delta) {
    if (delta.x == 0.f && delta.z == 0.f) return pos;
    Physics* physics = world().service<Physics>();
    float reach = kRadius + 0.1f;
    Vec3 lo{std::min(pos.x, pos.x + delta.x) - reach, pos.y + kStepHeight,
            std::min(pos.z, pos.z + delta.z) - reach};
    Vec3 hi{std::max(pos.x, pos.x + delta.x) + reach, pos.y + kBodyHeight,
            std::max(pos.z, pos.z + delta.z) + reach};
    // One query covers the whole step on both axes, with some room to spare, and nearby_ is reused
    // between calls.
    physics->overlap_bounds(lo, hi, kBlockMask, nearby_);
    // One axis at a time, so that the player slides along a wall instead of sticking to it.
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? pos.x : pos.z;
        float d = axis == 0 ? delta.x : delta.z;
        if (d == 0.f) continue;
        float target = p + d;
        for (Collider* c : nearby_) {
            Vec3 b_lo, b_hi;
            c->bounds(b_lo, b_hi);
            // Anything up to step height is left to the ground probe in move(), and anything above
            // the head is passed under.
            if (b_hi.y <= pos.y + kStepHeight || b_lo.y >= pos.y + kBodyHeight) continue;
            // In the second round pos.x already holds the result of the first, so z is tested from
            // where the player really ended up in x.
            float other = axis == 0 ? pos.z : pos.x;
            float o_lo = axis == 0 ? b_lo.z : b_lo.x, o_hi = axis == 0 ? b_hi.z : b_hi.x;
            if (other + kRadius <= o_lo || other - kRadius >= o_hi) continue;
            float lo_edge = (axis == 0 ? b_lo.x : b_lo.z) - kRadius;
            float hi_edge = (axis == 0 ? b_hi.x : b_hi.z) + kRadius;
            // Walls are widened by the radius so that the player counts as a point: with a radius
            // of 0.4, a face at x = 5 stops a step from 4.5 to 4.7 at 4.6. kContact allows for
            // rounding when already touching. A player deeper inside a wall is not held, so he can
            // walk out.
            if (d > 0.f && p <= lo_edge + kContact && target > lo_edge) target = lo_edge;
            if (d < 0.f && p >= hi_edge - kContact && target < hi_edge) target = hi_edge;
        }
        p = target;
    }
    return pos;
}

}  // namespace holdout
