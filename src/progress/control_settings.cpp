/*
 * Turns the stored settings into a ControlSettings whose floats are finite and within their
 * limits. load() reads each key and writes nothing back, so a bad stored value stays in the store
 * and is corrected again at the next load. walk_speed() converts the loaded setting into a speed
 * later, applying its own floor.
 */
#include "progress/control_settings.h"

#include <algorithm>
#include <cmath>

#include "progress/prefs_keys.h"

namespace holdout {

namespace {

float read_clamped(const PrefsStore& prefs, std::string_view key, float fallback, float lo, float hi) {
    float v = prefs.get_float(key, fallback);
    // std::clamp would pass a NaN through, because comparisons with it are false, so this test has
    // to come first.
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

}  // namespace

ControlSettings ControlSettings::load(const PrefsStore& prefs) {
    ControlSettings s;
    s.sensitivity =
        read_clamped(prefs, keys::kSenValue, kDefaultSensitivity, kMinSensitivity, kMaxSensitivity);
    s.walk_setting = read_clamped(prefs, keys::kPlayerSen, kDefaultWalkSetting, 0.f, 1.f);
    s.invert_look = prefs.get_int(keys::kInvertLook, 0) != 0;
    s.field_of_view =
        read_clamped(prefs, keys::kFieldOfView, kDefaultFieldOfView, kMinFieldOfView, kMaxFieldOfView);
    s.left_handed = prefs.get_int(keys::kLeftHanded, 0) != 0;
    s.ui_scale = read_clamped(prefs, keys::kUiScale, kDefaultUiScale, kMinUiScale, kMaxUiScale);
    // Only two caps can result: a stored 45 gives 60, while 30, 0 or a negative number gives 30.
    s.fps_cap = prefs.get_int(keys::kFpsCap, kDefaultFpsCap) <= kLowFpsCap ? kLowFpsCap : kDefaultFpsCap;
    s.vibration = prefs.get_int(keys::kVibration, 1) != 0;
    return s;
}

float ControlSettings::walk_speed_for(float setting) {
    if (!std::isfinite(setting)) setting = kDefaultWalkSetting;
    // A setting of 0.1 is raised to 0.25 and gives 4.75; 0.5 gives 9.5.
    return std::clamp(setting, kLowestWalkSetting, 1.f) * kFullWalkSpeed;
}

float ControlSettings::walk_speed() const {
    return walk_speed_for(walk_setting);
}

}  // namespace holdout
