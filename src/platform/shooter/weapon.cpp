/*
 * Turns fire requests into rays, damage, recoil and sound for one held weapon. A request passes
 * the reload, fire interval and clip checks in fire_request(), then shoot() casts a ray per pellet
 * from the eye, while tracers are drawn from the muzzle. Reload, interval and flash are kept as
 * end times on the world clock and compared when needed; the kick is the one value that update()
 * decays step by step. The clip and reserve counts start negative, meaning untouched, so other
 * code reads them through ammo_in_clip() and reserve_ammo().
 */
#include "platform/shooter/weapon.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_names.h"
#include "platform/shooter/shot_effects.h"

namespace holdout {

namespace {

// Layers left out, such as the player's and the ragdolls', do not stop a shot.
constexpr uint32_t kShotMask =
    layer_bit(layers::kObstacle) | layer_bit(layers::kEnemy) | layer_bit(layers::kGround);
constexpr float kKickPerShot = 0.035f;  // metres the model jumps back per shot
constexpr float kKickRecovery = 12.f;   // per second
constexpr float kMissTracerLength = 80.f;
// The held weapon's muzzle is a hand's length from the eye: a soldier's flash there would fill the view.
constexpr float kViewFlashSize = 0.35f;

ShotEffects::Surface surface_of(const SceneObject& struck) {
    switch (struck.layer()) {
        case layers::kObstacle:
            return ShotEffects::Surface::kHard;
        case layers::kEnemy:
        case layers::kPlayer:
        case layers::kRagdoll:
            return ShotEffects::Surface::kBody;
        default:
            return ShotEffects::Surface::kSand;
    }
}

int clamp_level(int level) {
    return std::clamp(level, 1, 3);
}

std::string shot_clip_name(const WeaponStats& stats) {
    if (stats.knife) return "knife";
    for (const char* id : {"pistol", "shotgun", "sniper"})
        if (stats.id == id) return std::string("shot_") + id;
    return "shot_rifle";
}

}  // namespace

double Weapon::now() const {
    return world().clock().time();
}

void Weapon::awake() {
    // The rest place is the origin for all recoil: update() sets the position from it afresh, so
    // offsets cannot add up over frames.
    rest_position_ = object().local_position();
    rest_known_ = true;
    flash_ = ObjectRef(object().child(names::kMuzzleFlash));
}

void Weapon::on_enable() {
    // Named on each enabling, so stats filled in after the component was added still choose the
    // right sound.
    shot_clip_ = AudioClip{shot_clip_name(stats), 0.f};
    reload_clip_ = AudioClip{"reload", 0.f};
    find_owners();
}

void Weapon::on_disable() {
    // Putting the weapon away abandons a reload under way.
    reloading_ = false;
    // Cleared here so that the weapon next comes up at its rest place, with no kick or flash left
    // from before.
    kick_ = 0.f;
    flash_until_ = -1.0;
    if (SceneObject* flash = flash_.get()) flash->set_active(false);
    if (rest_known_) object().set_local_position(rest_position_);
}

// Prefers the player's own camera and falls back to the world's main one. Runs on each enabling,
// and again from shoot() if the camera has gone.
void Weapon::find_owners() {
    player_ = Ref<PlayerController>(object().get_component_in_parent<PlayerController>());
    SceneObject* eye = nullptr;
    if (PlayerController* p = player_.get()) eye = p->camera.get();
    if (!eye) eye = world().main_camera();
    camera_ = Ref<Camera>(eye ? eye->get_component<Camera>() : nullptr);
    audio_ = Ref<AudioSource>(object().get_component_in_parent<AudioSource>());
}

bool Weapon::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<Weapon>().on("fov_radial_slider_value", &Weapon::set_zoom);
    return table.dispatch(*this, name, arg);
}

// --- Ammunition ------------------------------------------------------------------------------

int Weapon::clip_capacity() const {
    if (is_knife()) return 0;
    // With 30 rounds and 0.25 per level, level 1 holds 30, level 2 holds 37.5 rounded to 38, and
    // level 3 holds 45.
    float scale = 1.f + stats.clip_per_level * static_cast<float>(clip_level_ - 1);
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(stats.clip_size) * scale)));
}

int Weapon::ammo_in_clip() const {
    if (is_knife()) return 0;
    // An untouched clip counts as full at the present capacity, so upgrades applied before the
    // first shot fill the larger clip. Later the count stands, cut to the capacity if that is
    // smaller.
    return clip_ < 0 ? clip_capacity() : std::min(clip_, clip_capacity());
}

int Weapon::reserve_ammo() const {
    if (is_knife()) return 0;
    return reserve_ < 0 ? std::max(0, stats.reserve_ammo) : reserve_;
}

bool Weapon::is_reloading() const {
    return reloading_;
}

void Weapon::reload() {
    finish_reload_if_due();
    if (is_knife() || reloading_ || ammo_in_clip() >= clip_capacity() || reserve_ammo() <= 0) return;
    reloading_ = true;
    reload_done_at_ = now() + stats.reload_seconds;
    play_sound(reload_clip_);
}

void Weapon::finish_reload_if_due() {
    // Rounds move here and nowhere earlier, so a reload abandoned by on_disable() costs no
    // ammunition.
    if (!reloading_ || !time_reached(now(), reload_done_at_)) return;
    reloading_ = false;
    int clip = ammo_in_clip(), reserve = reserve_ammo();
    // Rounds still in the clip are kept: with 12 of 30 left and 10 in reserve, 10 are taken,
    // leaving 22 and 0.
    int taken = std::min(clip_capacity() - clip, reserve);
    clip_ = clip + taken;
    reserve_ = reserve - taken;
}

void Weapon::apply_upgrades(int clip_level, int damage_level, int zoom_level) {
    clip_level_ = clamp_level(clip_level);
    damage_level_ = clamp_level(damage_level);
    zoom_level_ = clamp_level(zoom_level);
}

float Weapon::damage_per_pellet() const {
    return stats.damage * (1.f + stats.damage_per_level * static_cast<float>(damage_level_ - 1));
}

float Weapon::reach() const {
    return is_knife() ? std::min(stats.range, kKnifeReach) : stats.range;
}

// --- Zoom ------------------------------------------------------------------------------------

void Weapon::set_zoom(float value) {
    zoom_ = std::clamp(value, 0.f, 100.f);
}

float Weapon::fully_zoomed_fov() const {
    float range = kDefaultFov - stats.zoom_fov;
    // With a zoom_fov of 40 and 0.15 per level, level 3 gives 40 - 20 * 0.15 * 2 = 34 degrees.
    float fov = stats.zoom_fov - range * stats.zoom_per_level * static_cast<float>(zoom_level_ - 1);
    return std::clamp(fov, kMinFov, kDefaultFov);
}

// The dial sets the magnification, not the angle: every step of it magnifies by as much, so
// the first turn already shows, and the weapon with the strongest scope zooms the most.
float Weapon::field_of_view() const {
    float wide = std::tan(unzoomed_fov * 0.5f * kDegToRad);
    // The smaller angle is used so that the ratio stays at least 1 and the dial cannot widen the
    // view. For 60 degrees wide, 40 zoomed and the dial at 50, the magnification is about 1.29 and
    // the result about 48.1 degrees.
    float narrow = std::tan(std::min(fully_zoomed_fov(), unzoomed_fov) * 0.5f * kDegToRad);
    float magnification = 1.f + (wide / narrow - 1.f) * (zoom_ / 100.f);
    return 2.f * std::atan(wide / magnification) / kDegToRad;
}

// --- Firing ----------------------------------------------------------------------------------

bool Weapon::fire_request() {
    if (!is_active_and_enabled()) return false;
    // A reload that ended since the last update() is settled first, so it does not refuse this
    // request.
    finish_reload_if_due();
    if (reloading_) return false;
    double t = now();
    if (!time_reached(t, next_shot_at_)) return false;
    // An empty clip starts a reload without using up the fire interval.
    if (!is_knife() && ammo_in_clip() <= 0) {
        reload();
        return false;
    }
    next_shot_at_ = t + stats.fire_interval;
    // Going through ammo_in_clip() turns the untouched -1 into a real count: a full clip of 30
    // becomes 29.
    if (!is_knife()) clip_ = ammo_in_clip() - 1;
    shoot();
    if (!is_knife() && ammo_in_clip() == 0) reload();
    return true;
}

void Weapon::shoot() {
    if (!camera_.exists()) find_owners();
    SceneObject* eye = camera_ ? &camera_->object() : world().main_camera();
    if (eye) {
        // The eye's pose is read once, before the recoil below, so all pellets of a shot share the
        // aim the player had when firing.
        Vec3 origin = eye->position();
        Quat aim = eye->rotation();
        SceneObject* flash = flash_.get();
        Vec3 muzzle = flash ? flash->position() : object().position();
        int pellets = is_knife() ? 1 : std::max(1, stats.pellets);
        for (int i = 0; i < pellets; ++i) cast_pellet(origin, aim, muzzle);
        if (tracers && !is_knife())
            ShotEffects::of(world()).muzzle_flash(muzzle, aim.forward(), kViewFlashSize);
    }
    if (!is_knife()) {
        flash_until_ = now() + kFlashSeconds;
        if (SceneObject* flash = flash_.get()) flash->set_active(true);
        // Rapid fire piles the kick up to a limit: without recovery, the fourth shot would reach
        // 0.14 and is held at 0.12.
        kick_ = std::min(kick_ + kKickPerShot, 0.12f);
    }
    if (PlayerController* player = player_.get()) {
        float side = world().random().range(-0.3f, 0.3f) * stats.recoil_degrees;
        player->kick_view({side, stats.recoil_degrees});
    }
    play_sound(shot_clip_);
}

void Weapon::cast_pellet(Vec3 origin, Quat aim, Vec3 muzzle) {
    Vec3 direction = aim.forward();
    if (!is_knife() && stats.spread_degrees > 0.f) {
        // Uniform over the cone's disc.
        Random& random = world().random();
        // The square root keeps pellets from crowding the centre: a random value of 0.25 lands at
        // half the radius, the circle that holds a quarter of the area.
        float r = stats.spread_degrees * std::sqrt(random.value());
        float a = random.range(0.f, 2.f * kPi);
        // The deflection is made in the eye's frame and then turned by the aim, so the cone
        // follows the view.
        direction = aim * Quat::euler(r * std::sin(a), r * std::cos(a)).forward();
    }
    Physics* physics = world().service<Physics>();
    RaycastHit hit;
    bool struck = physics && physics->raycast(origin, direction, reach(), hit, kShotMask);
    if (struck) {
        // Soldiers carry their colliders on body parts and EnemyDamage on the root, hence the
        // search through the parents.
        if (auto* enemy = hit.object->get_component_in_parent<EnemyDamage>(); enemy && !enemy->is_dead()) {
            bool head = hit.object->name() == "head";
            // At 20 damage, 0.2 per level and damage level 3, a pellet does 28, or 70 to the head
            // with a multiplier of 2.5.
            float amount = damage_per_pellet() * (head ? stats.head_multiplier : 1.f);
            enemy->apply_damage(amount, head, direction);
            // Death is read after the damage, so the report tells whether this pellet killed.
            // Later pellets of the same shot skip the dead enemy.
            if (PlayerController* player = player_.get()) player->report_hit({head, enemy->is_dead()});
        }
    }
    if (!tracers || is_knife()) return;
    ShotEffects& effects = ShotEffects::of(world());
    // A miss is drawn to 80 metres at most, even if the weapon reaches further.
    Vec3 end = struck ? hit.point : origin + direction * std::min(reach(), kMissTracerLength);
    effects.tracer(muzzle, end);
    if (struck) effects.impact(hit.point, hit.normal, surface_of(*hit.object));
}

bool Weapon::muzzle_flash_visible() const {
    return flash_until_ >= 0.0 && now() < flash_until_;
}

Vec3 Weapon::recoil_offset() const {
    return {0.f, kick_ * 0.3f, -kick_};
}

void Weapon::play_sound(const AudioClip& clip) {
    if (clip.name.empty()) return;
    if (AudioSource* audio = audio_.get()) audio->play_one_shot(clip);
}

void Weapon::update() {
    finish_reload_if_due();
    float dt = world().clock().delta_time();
    if (SceneObject* flash = flash_.get(); flash && flash->active_self() && !muzzle_flash_visible())
        flash->set_active(false);
    // The kick shrinks by a share of itself plus a small constant that brings it fully to zero.
    // From 0.1 with a frame of 0.02 s it loses 0.024 + 0.0002. The share is capped at 1 for long
    // frames.
    if (kick_ > 0.f) kick_ = std::max(0.f, kick_ - kick_ * std::min(1.f, kKickRecovery * dt) - 0.01f * dt);
    if (rest_known_) object().set_local_position(rest_position_ + recoil_offset());
    if (Camera* camera = camera_.get()) camera->field_of_view = field_of_view();
}

}  // namespace holdout
