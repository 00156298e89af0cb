/*
 * Lays out the block of control settings and ties each control to the component that handles it.
 * The sliders are all the same captioned bar, with a component added to the bar and called through
 * on_change() when the slider moves. Field of view and interface scale share StoredSlider, and the
 * switches share StoredToggle, each set up with a preference key, its values and a default. A
 * component's fields are filled in before its handler is attached.
 */
#include "scenes/control_settings_panel.h"

#include "audio_language/accessible_name.h"
#include "menus/music_value.h"
#include "menus/player_speed_slider.h"
#include "menus/sensitivity_value.h"
#include "menus/sound_value.h"
#include "menus/stored_slider.h"
#include "menus/stored_toggle.h"
#include "platform/engine/ui/slider.h"
#include "progress/control_settings.h"
#include "progress/prefs_keys.h"
#include "scenes/ui_builder.h"

namespace holdout {

namespace {

using namespace ui;

constexpr Vec2 kCell{540, 84};
// Cells 540 wide at -300 and 300 leave 60 between the columns and reach 570 to either side, inside
// the block's half width of 580.
constexpr float kColumn = 300;  // centre of a column from the block's centre
constexpr float kRowStep = 104;
constexpr Vec2 kSwitch{260, 96};

// A captioned slider bar from 0 to 1, with room on the right of the caption for a value.
Slider& slider_cell(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position) {
    SceneObject& cell = node(parent, name, anchor::top, position, kCell);
    label(cell, "caption", caption, anchor::top_left, {0, 0}, {380, 36}, 26, palette::text, TextAlign::Left)
        .bold = true;
    SceneObject& bar = panel(cell, "slider", anchor::bottom, {0, 4}, {kCell.x, 36}, palette::panel_light);
    SceneObject& fill = stretched(bar, "fill", 6.f);
    // The fill and the handle take no touches, so a drag that starts on them reaches the bar,
    // which holds the Slider.
    image(fill, palette::accent, "ui/rounded").raycast_target = false;
    SceneObject& handle = node(bar, "handle", {0.f, 0.5f}, {}, {40, 40});
    image(handle, palette::text, "ui/circle").raycast_target = false;
    Slider& slider = bar.add_component<Slider>();
    AccessibleName::give(bar, caption);  // the caption stands beside the bar, not on it
    slider.fill_rect = ObjectRef(&fill);
    slider.handle_rect = ObjectRef(&handle);
    // Centres the handle on its position, so that it does not hang to one side of the value it
    // marks.
    if (auto* rt = handle.get_component<RectTransform>()) rt->pivot = {0.5f, 0.5f};
    return slider;
}

template <typename T>
void on_change(Slider& slider, T& component, void (T::*handler)()) {
    // The slider keeps a Ref and not a plain pointer: once the component is gone, get() gives null
    // and the change is ignored. The new value is not passed on, so a handler has to read it from
    // elsewhere.
    Ref<T> ref(&component);
    slider.on_value_changed.push_back([ref, handler](float) {
        if (T* c = ref.get()) (c->*handler)();
    });
}

template <typename T>
void volume_slider(SceneObject& block, const std::string& name, const std::string& caption, Vec2 position) {
    Slider& slider = slider_cell(block, name, caption, position);
    T& volume = slider.object().add_component<T>();
    volume.sen_slider = Ref<Slider>(&slider);
    on_change(slider, volume, &T::on_slider_change);
}

void ranged_slider(SceneObject& block, const std::string& name, const std::string& caption, Vec2 position,
                   std::string_view key, float lo, float hi, float fallback, float shown_factor,
                   const std::string& unit) {
    Slider& slider = slider_cell(block, name, caption, position);
    // slider_cell() puts the Slider on the bar, whose parent is the cell. The value text goes
    // there, level with the caption: 380 for the caption and 140 for the value fit the cell's 540.
    SceneObject& cell = *slider.object().parent();
    Text& value =
        label(cell, "value", "", anchor::top_right, {0, 0}, {140, 36}, 26, palette::accent, TextAlign::Right);
    value.bold = true;
    StoredSlider& stored = slider.object().add_component<StoredSlider>();
    stored.key = std::string(key);
    stored.min_value = lo;
    stored.max_value = hi;
    stored.default_value = fallback;
    stored.shown_factor = shown_factor;
    stored.unit = unit;
    stored.slider = Ref<Slider>(&slider);
    stored.value_text = Ref<Text>(&value);
    on_change(slider, stored, &StoredSlider::on_slider_change);
}

struct SettingsSwitch {
    const char* name;
    const char* caption;
    std::string_view key;
    int off_value, on_value, default_value;
    const char* off_caption;
    const char* on_caption;
};

// The button starts without a caption or handler. Its two labels are added below, and the toggle
// it must call can only be added once the button's own object exists.
void settings_switch(SceneObject& block, const SettingsSwitch& setting, Vec2 position) {
    Button& b =
        button(block, setting.name, "", anchor::bottom, position, kSwitch, nullptr, palette::panel_light);
    SceneObject& o = b.object();
    label(o, "caption", setting.caption, anchor::top, {0, -10}, {kSwitch.x - 16, 36}, 24, palette::text)
        .bold = true;
    Text& state = label(o, "state", "", anchor::bottom, {0, 10}, {kSwitch.x - 16, 36}, 26, palette::accent);
    state.bold = true;
    StoredToggle& toggle = o.add_component<StoredToggle>();
    toggle.key = std::string(setting.key);
    toggle.off_value = setting.off_value;
    toggle.on_value = setting.on_value;
    toggle.default_value = setting.default_value;
    toggle.off_caption = setting.off_caption;
    toggle.on_caption = setting.on_caption;
    toggle.state_text = Ref<Text>(&state);
    b.on_click.add_listener(call(toggle, &StoredToggle::toggle));
}

}  // namespace

// Slider rows start 0, 104 and 208 below the top and are 84 high, so they end at 292. The switches
// fill the lowest 96 of 420, from 324 down, which leaves 32 between them.
SceneObject& build_control_settings(SceneObject& parent, Vec2 position, Ref<PlayerController> walker) {
    using CS = ControlSettings;
    SceneObject& block = node(parent, "controls", anchor::center, position, kControlSettingsSize);
    const float left = -kColumn, right = kColumn;
    volume_slider<music_value>(block, "music_volume", "MUSIC VOLUME", {left, 0});
    volume_slider<sound_value>(block, "sound_volume", "SOUND VOLUME", {right, 0});

    Slider& look = slider_cell(block, "sensitivity", "LOOK SENSITIVITY", {left, -kRowStep});
    sensitivity_value& sensitivity = look.object().add_component<sensitivity_value>();
    sensitivity.sen_slider = Ref<Slider>(&look);
    on_change(look, sensitivity, &sensitivity_value::on_slider_change);

    Slider& walk = slider_cell(block, "walk_speed", "WALK SPEED", {right, -kRowStep});
    PlayerSpeedSlider& speed = walk.object().add_component<PlayerSpeedSlider>();
    // The walker may be an empty reference, as it is in the menu, and is passed on as it came.
    speed.PlayerWalker = walker;
    on_change(walk, speed, &PlayerSpeedSlider::OnSliderChange);

    ranged_slider(block, "field_of_view", "FIELD OF VIEW", {left, -2 * kRowStep}, keys::kFieldOfView,
                  CS::kMinFieldOfView, CS::kMaxFieldOfView, CS::kDefaultFieldOfView, 1.f, "\u00b0");
    ranged_slider(block, "ui_scale", "INTERFACE SCALE", {right, -2 * kRowStep}, keys::kUiScale,
                  CS::kMinUiScale, CS::kMaxUiScale, CS::kDefaultUiScale, 100.f, "%");

    // The frame-rate switch stores the caps themselves rather than 0 and 1. Its default is the
    // same constant as its on value, so it starts in the on state.
    const SettingsSwitch switches[] = {
        {"invert_look", "INVERT LOOK", keys::kInvertLook, 0, 1, 0, "OFF", "ON"},
        {"left_handed", "LEFT-HANDED", keys::kLeftHanded, 0, 1, 0, "OFF", "ON"},
        {"fps_cap", "FRAME RATE", keys::kFpsCap, CS::kLowFpsCap, CS::kDefaultFpsCap, CS::kDefaultFpsCap,
         "30 FPS", "60 FPS"},
        {"vibration", "VIBRATION", keys::kVibration, 0, 1, 1, "OFF", "ON"},
    };
    // One switch and its gap take 284, so the centres fall at -426, -142, 142 and 426, and the row
    // is 1112 wide. The factor -1.5 centres exactly four; a fifth switch needs -2 and would not
    // fit the block's 1160.
    const float step = kSwitch.x + 24;
    float x = -1.5f * step;
    for (const SettingsSwitch& s : switches) {
        settings_switch(block, s, {x, 0});
        x += step;
    }
    return block;
}

}  // namespace holdout
