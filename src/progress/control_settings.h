#pragma once
// The player's control settings as stored, read in one place and turned into the values the
// player, the camera, the interface and the frame loop use.

#include "platform/engine/prefs_store.h"

namespace holdout {

struct ControlSettings {
    static constexpr float kDefaultSensitivity = 0.5f;  // "sen_value" after the first boot
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 2.f;
    static constexpr float kFullWalkSpeed = 19.f;  // the walk-speed setting (0 … 1) times this
    // The walk-speed slider's left end would otherwise stop the player dead, and a player who
    // cannot walk cannot reach cover or clear a wave: a quarter of full speed is the floor.
    static constexpr float kLowestWalkSetting = 0.25f;
    static constexpr float kDefaultWalkSetting = 0.5f;
    static constexpr float kDefaultFieldOfView = 60.f;  // degrees, vertical
    static constexpr float kMinFieldOfView = 60.f;
    static constexpr float kMaxFieldOfView = 90.f;
    static constexpr float kDefaultUiScale = 1.f;
    static constexpr float kMinUiScale = 0.8f;
    static constexpr float kMaxUiScale = 1.3f;
    static constexpr int kDefaultFpsCap = 60;
    static constexpr int kLowFpsCap = 30;

    float sensitivity = kDefaultSensitivity;   // "sen_value", 0.1 … 2
    float walk_setting = kDefaultWalkSetting;  // "PlayerSen", 0 … 1
    bool invert_look = false;
    float field_of_view = kDefaultFieldOfView;
    bool left_handed = false;
    float ui_scale = kDefaultUiScale;
    int fps_cap = kDefaultFpsCap;
    bool vibration = true;

    // Missing keys and values out of range read as the nearest allowed value.
    static ControlSettings load(const PrefsStore& prefs);

    // Look speed against the default setting: 1 at "sen_value" 0.5, so the default feels as before.
    float look_scale() const { return sensitivity / kDefaultSensitivity; }
    // The player's walk speed in the HUD's units: the setting × 19, never below the floor.
    float walk_speed() const;
    static float walk_speed_for(float setting);

    bool operator==(const ControlSettings&) const = default;
};

}  // namespace holdout
