#pragma once
// A firearm or a knife in the player's hands: one fire request is one shot, subject to the
// fire rate, the clip, the ammunition and reloading.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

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
    float range = 150.f;          // world units; a knife reaches ~2
    float spread_degrees = 1.f;   // cone of a shot
    float recoil_degrees = 1.f;   // camera kick per shot
    float zoom_fov = 40.f;        // field of view fully zoomed, before upgrades
    int pellets = 1;              // shotgun: several rays per shot
    float head_multiplier = 2.5f;
    // Upgrade effects per level above 1 (levels 1 … 3 from the armory).
    float clip_per_level = 0.25f;    // fraction of clip_size added
    float damage_per_level = 0.2f;   // fraction of damage added
    float zoom_per_level = 0.15f;    // fraction of the zoom range added (lower fov)
};

class Weapon : public Component {
public:
    WeaponStats stats;
    bool owned = false;  // the player owns this weapon in this level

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
    float field_of_view() const;  // what the camera should show now
};

}  // namespace holdout
