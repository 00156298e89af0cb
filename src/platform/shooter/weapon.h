#pragma once
// A firearm or a knife in the player's hands: one fire request is one shot, subject to the
// fire rate, the clip, the ammunition and reloading.

#include <string>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace holdout {

class Camera;
class AudioSource;
class PlayerController;

struct WeaponStats {
    std::string id;            // "rifle", "pistol", ...
    std::string display_name;  // shown on the HUD
    bool knife = false;
    bool automatic = true;       // holding fire keeps shooting
    float damage = 20.f;         // per pellet, before upgrades
    float fire_interval = 0.1f;  // seconds between shots
    int clip_size = 30;          // before upgrades
    int reserve_ammo = 240;      // rounds carried besides the clip
    float reload_seconds = 1.8f;
    float range = 150.f;         // world units; a knife reaches ~2
    float spread_degrees = 1.f;  // cone of a shot
    float recoil_degrees = 1.f;  // camera kick per shot
    float zoom_fov = 40.f;       // field of view fully zoomed, before upgrades
    int pellets = 1;             // shotgun: several rays per shot
    float head_multiplier = 2.5f;
    // Upgrade effects per level above 1 (levels 1 … 3 from the armory).
    float clip_per_level = 0.25f;   // fraction of clip_size added
    float damage_per_level = 0.2f;  // fraction of damage added
    float zoom_per_level = 0.15f;   // fraction of the zoom range added (lower fov)
};

// Sits on the weapon's first-person model, a child of the player's eye. The model may have a
// child "muzzle_flash" at the muzzle, inactive but for a moment after each shot.
class Weapon : public Component {
  public:
    static constexpr float kDefaultFov = 60.f;  // degrees, no zoom
    static constexpr float kKnifeReach = 2.2f;  // metres
    static constexpr float kFlashSeconds = 0.05f;
    static constexpr float kMinFov = 5.f;

    WeaponStats stats;
    float unzoomed_fov = kDefaultFov;  // degrees, vertical: the player's field-of-view setting
    bool owned = false;                // the player owns this weapon in this level
    bool tracers = true;               // draw a tracer per pellet and a puff where it hits

    bool is_knife() const { return stats.knife; }
    // One shot (or one knife swing) if ready; false when waiting, empty or reloading.
    bool fire_request();
    void reload();
    bool is_reloading() const;
    int ammo_in_clip() const;
    int reserve_ammo() const;
    int clip_capacity() const;
    // Armory upgrade levels (1 … 3) of the loadout: scale clip, damage and zoom.
    void apply_upgrades(int clip_level, int damage_level, int zoom_level);
    // 0 … 100 from the zoom dial: 0 no zoom, 100 full zoom.
    void set_zoom(float value);
    float field_of_view() const;  // what the camera should show now: degrees, vertical

    float zoom() const { return zoom_; }
    float damage_per_pellet() const;  // after the damage upgrade
    float reach() const;              // metres a shot travels
    float fully_zoomed_fov() const;   // after the zoom upgrade
    bool muzzle_flash_visible() const;
    Vec3 recoil_offset() const;  // the model's kick back from its rest place, local metres

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void shoot();
    void cast_pellet(Vec3 origin, Quat aim, Vec3 muzzle);
    void finish_reload_if_due();
    void play_sound(const AudioClip& clip);
    void find_owners();
    double now() const;

    int clip_level_ = 1, damage_level_ = 1, zoom_level_ = 1;
    int clip_ = -1;     // rounds in the clip; -1 until the first shot: a full clip
    int reserve_ = -1;  // -1 until the first reload: stats.reserve_ammo
    bool reloading_ = false;
    double reload_done_at_ = 0.0;
    double next_shot_at_ = 0.0;
    double flash_until_ = -1.0;
    float zoom_ = 0.f;
    float kick_ = 0.f;  // metres the model is pushed back, decaying
    Vec3 rest_position_;
    bool rest_known_ = false;

    AudioClip shot_clip_, reload_clip_;
    Ref<PlayerController> player_;
    Ref<Camera> camera_;
    Ref<AudioSource> audio_;
    ObjectRef flash_;
};

}  // namespace holdout
