/*
 * Builds the on-screen interface of a level in code and hands references to its parts to InGameGUI
 * and game_starter, whose methods the buttons call. build_level_hud is the entry point and runs
 * the other builders in a set order, because later ones look up objects by path or read handles
 * that earlier ones stored in the gui. PlayHud carries the play controls from build_play_hud to
 * the wiring steps at the end. Canvas sort numbers decide what covers what, from 10 for the play
 * HUD to 75 for the coin reward. Most panels are built in full, then switched off until needed.
 */
#include "scenes/level_hud.h"
#include "audio_language/accessible_name.h"
#include "audio_language/langauge_changer_ui_text.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "hud/ammo_counter.h"
#include "hud/control_settings_applier.h"
#include "hud/crate_opening.h"
#include "hud/crosshair_cue.h"
#include "hud/curve_move.h"
#include "hud/damage_indicator.h"
#include "hud/event_captions.h"
#include "hud/fire_button.h"
#include "hud/gift_panel_controller.h"
#include "hud/health_bar_warning.h"
#include "hud/hint_pulse.h"
#include "hud/hit_marker.h"
#include "hud/hud_palette.h"
#include "hud/in_game_gui.h"
#include "hud/kill_notice.h"
#include "hud/level_complete_analytics.h"
#include "hud/level_fail_analytics.h"
#include "hud/level_shortcuts.h"
#include "hud/level_start_analytics.h"
#include "hud/mission_briefing.h"
#include "hud/pad_play_controls.h"
#include "hud/radar_display.h"
#include "hud/radio_caption.h"
#include "hud/rate_us_panel.h"
#include "hud/share.h"
#include "hud/touch_controls_visibility.h"
#include "hud/touch_look_area.h"
#include "hud/tutorial_hints.h"
#include "hud/virtual_joystick.h"
#include "level/clip_size_manager.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/hud_fps.h"
#include "level/interactive_sound_player.h"
#include "level/make_cross_hair_red.h"
#include "level/radial_slider_zoom.h"
#include "platform/engine/animator.h"
#include "platform/engine/ui/canvas.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_names.h"
#include "platform/shooter/weapon_manager.h"
#include "progress/object_names.h"
#include "scenes/control_settings_panel.h"
#include "scenes/game_scenes.h"
#include "scenes/loading_panel.h"
#include "scenes/menu_item_store.h"
#include "scenes/panel_animations.h"
#include "scenes/promotion_panels.h"
#include "scenes/ui_builder.h"
#include "scenes/video_offer.h"

namespace holdout {

namespace {

using namespace ui;

// The last number is alpha out of 255: 70 is about 27 % and 130 about 51 %, so the scene stays
// visible through the controls.
constexpr Color kControl = Color::rgba(255, 255, 255, 70);
constexpr Color kControlStrong = Color::rgba(255, 255, 255, 130);
constexpr Color kFire = Color::rgba(206, 62, 44, 210);
constexpr Color kDanger = Color::rgba(236, 52, 36);

// A round on-screen control with a caption.
Button& round_button(SceneObject& parent, const std::string& name, const std::string& caption,
                     Vec2 anchor_point, Vec2 position, float size, std::function<void()> on_click,
                     Color color = kControl) {
    // The anchor point, offset and diameter place the circle. The caption scales with it: a 190
    // wide button gets a 190 by 76 text box and a font size of 41.8, an 84 wide one a font size of
    // 18.48.
    SceneObject& o = node(parent, name, anchor_point, position, {size, size});
    image(o, color, "ui/circle");
    Button& b = o.add_component<Button>();
    // The handler may be empty: the fire and knife buttons pass nullptr because their FireButton
    // component deals with the press. An empty std::function must not become a listener, since
    // calling one throws.
    if (on_click) b.on_click.add_listener(std::move(on_click));
    // The child name "label" is relied on by callers, which fetch the text with find("label") to
    // mark the pause sign as not to be translated.
    Text& t =
        label(o, "label", caption, anchor::center, {}, {size, size * 0.4f}, size * 0.22f, palette::text);
    t.bold = true;
    return b;
}

// A dimmed full-screen canvas with a centred window: the frame of every modal panel.
SceneObject& modal(Scene& scene, const std::string& name, int sort_order, Vec2 window_size,
                   const std::string& title, SceneObject*& window) {
    // The returned object is the whole canvas, shade included, and it is what callers switch on
    // and off. The window comes back through the reference parameter, because buttons and labels
    // are placed inside it. The names "window" and "title" are used in lookups such as
    // "level_success_panel/window/next", so renaming them here means changing those paths too.
    SceneObject& panel = canvas(scene, name, sort_order);
    image(stretched(panel, "shade"), palette::shade);
    SceneObject& w = ui::panel(panel, "window", anchor::center, {0, 0}, window_size);
    Text& heading =
        label(w, "title", title, anchor::top, {0, -48}, {window_size.x - 40, 60}, 44, palette::accent);
    heading.bold = true;
    window = &w;
    return panel;
}

// Handles to the play controls, filled once by build_play_hud. They are then copied to the
// starter, the shortcuts, the touch-control visibility and the control settings, so a new control
// has to be added in each of those places that should know of it.
struct PlayHud {
    ObjectRef canvas, fire, joystick, weapon_switch, pause, zoom, jump, crouch, knife, reload;
};

// Shown under the health bar while a bought armour plate holds hit points above full health.
void build_armour_readout(SceneObject& hud, InGameGUI& gui) {
    Text& text = label(hud, "armour", "", anchor::top_left, {130, -66}, {300, 34}, 26,
                       Color::rgba(120, 190, 255), TextAlign::Left);
    text.bold = true;
    gui.shield_value_text = Ref<Text>(&text);
    // Starts hidden, since a fresh level has nothing to show here. The gui already holds the
    // reference, so the label need not be searched for while it is inactive.
    text.object().set_active(false);
}

// The warning frame is made before the health box and so lies beneath it. It is 6 larger on each
// side: 124 + 6 = 130 across, 22 + 6 = 28 down, 312 - 12 = 300 wide and 46 - 12 = 34 high. Move or
// resize the two together, or the border becomes uneven.
void build_health_and_kills(SceneObject& hud, InGameGUI& gui) {
    SceneObject& frame = panel(hud, "health_warning", anchor::top_left, {124, -22}, {312, 46},
                               hud_palette::kHealthLow, "ui/rounded");
    // Decoration must not take touches, or a drag starting on it would not reach the look area
    // underneath. The same setting recurs below for the same reason.
    frame.get_component<Image>()->raycast_target = false;
    SceneObject& health = panel(hud, "health", anchor::top_left, {130, -28}, {300, 34}, palette::shade);
    SceneObject& fill = stretched(health, "fill", 4);
    Image& bar = image(fill, hud_palette::kHealthFull);
    // The bar is shortened by its fill amount, not by resizing. The gui and the HealthBarWarning
    // hold the same Image, so what one changes on it the other sees.
    bar.fill_method = FillMethod::Horizontal;
    gui.health_image = Ref<Image>(&bar);
    HealthBarWarning& warning = health.add_component<HealthBarWarning>();
    warning.bar = Ref<Image>(&bar);
    warning.frame = ObjectRef(&frame);
    Text& value = label(health, "value", "100", anchor::center, {}, {280, 30}, 24, palette::text);
    value.bold = true;
    gui.health_value_count = Ref<Text>(&value);
    build_armour_readout(hud, gui);

    SceneObject& kills = panel(hud, "kills", anchor::top, {0, -22}, {220, 52}, palette::shade);
    label(kills, "caption", "KILLS", anchor::left, {24, 0}, {80, 40}, 20, palette::muted);
    Text& count = label(kills, "count", "0", anchor::right, {-24, 0}, {84, 40}, 32, palette::text);
    count.bold = true;
    gui.enemies_killed_count = Ref<Text>(&count);
}

// Builds the radar disc, the player's mark and a fixed pool of soldier blips, and gives the
// display a handle to the player object. A blip 11 wide centred 68 from the middle reaches out to
// 73.5, just inside the disc's half width of 75.
void build_radar(SceneObject& hud, ObjectRef player) {
    SceneObject& radar = node(hud, "radar", anchor::top_right, {-20, -20}, {150, 150});
    image(radar, Color::rgba(20, 30, 20, 170), "ui/circle");
    image(node(radar, "rim", anchor::center, {}, {150, 150}), hud_palette::kRadarRim, "ui/ring");
    // The player is a ring round a dot, the soldiers plain dots: told apart by shape too.
    SceneObject& you = node(radar, "you", anchor::center, {}, {18, 18});
    image(you, hud_palette::kPlayerMark, "ui/ring");
    image(node(you, "dot", anchor::center, {}, {8, 8}), hud_palette::kPlayerMark, "ui/circle");
    RadarDisplay& display = radar.add_component<RadarDisplay>();
    display.player = player;
    display.radius = 68;
    // The 24 blips are made up front and inactive, so the display has ready objects to switch on.
    // The pool is the upper limit on the marks it is given here.
    for (int i = 0; i < 24; ++i) {
        SceneObject& blip = node(radar, fmt::format("blip_{}", i), anchor::center, {}, {11, 11});
        image(blip, hud_palette::kSoldierMark, "ui/circle").raycast_target = false;
        blip.set_active(false);
        display.blips.emplace_back(&blip);
    }
    AccessibleName::give(radar, "Radar");
    // The handler sits on the HUD canvas, not on the radar it refers to, so switching the radar
    // off does not switch off the handler's own object.
    hud.add_component<RadarHandler>().Radar = ObjectRef(&radar);
}

// A strip along one edge of the screen, `thickness` deep, fading out toward the middle: `side` is
// the anchor of that edge, `fade` the built-in fade that is clear on the inner side.
Image& edge_strip(SceneObject& parent, const std::string& name, Vec2 side, float thickness,
                  const std::string& fade) {
    // The object is made by hand because the strip needs two different anchors to stretch along
    // its edge, where node() takes a single anchor point.
    SceneObject& o = parent.scene().create_object(name, &parent);
    RectTransform& rt = o.add_component<RectTransform>();
    // For the top edge, side is {0.5, 1}: the anchors become {0, 1} and {1, 1} and the size {0,
    // 90}, so the strip spans the width and is 90 deep. For the left edge, {0, 0.5} gives anchors
    // {0, 0} and {0, 1} and the size {90, 0}. The argument must be the middle of an edge; a corner
    // would be taken for a horizontal strip.
    bool across = side.y != 0.5f;  // the top and bottom strips run across the screen
    rt.anchor_min = across ? Vec2{0.f, side.y} : Vec2{side.x, 0.f};
    rt.anchor_max = across ? Vec2{1.f, side.y} : Vec2{side.x, 1.f};
    // With the pivot on the edge itself, the thickness grows inward and none of it falls outside
    // the screen.
    rt.pivot = side;
    rt.size_delta = across ? Vec2{0.f, thickness} : Vec2{thickness, 0.f};
    // The strip takes the danger colour with alpha 0, so it is invisible until the alpha is
    // raised.
    Image& strip = image(o, Color{kDanger.r, kDanger.g, kDanger.b, 0.f}, fade);
    strip.raycast_target = false;
    return strip;
}

// Beneath the controls: the red edges of a hit and the pointer toward the shooter.
void build_damage_warning(SceneObject& hud, Ref<PlayerController> player) {
    // Called straight after the look area is made and before any control, which keeps the warning
    // below the buttons. The name "damage_warning" is looked up again by apply_control_settings to
    // keep it out of mirroring.
    SceneObject& warning = stretched(hud, "damage_warning");
    DamageIndicator& indicator = warning.add_component<DamageIndicator>();
    indicator.player = player;
    constexpr float kDepth = 90.f;
    auto edge = [&](const char* name, Vec2 side, const char* fade) {
        return Ref<Image>(&edge_strip(warning, name, side, kDepth, fade));
    };
    // Each strip is stored under its enum index, so the order of these lines does not matter. The
    // fade points inward, away from the strip's edge: the top strip fades down and the right one
    // fades left.
    indicator.edges[DamageIndicator::kTop] = edge("top", anchor::top, "ui/fade_down");
    indicator.edges[DamageIndicator::kRight] = edge("right", anchor::right, "ui/fade_left");
    indicator.edges[DamageIndicator::kBottom] = edge("bottom", anchor::bottom, "ui/fade_up");
    indicator.edges[DamageIndicator::kLeft] = edge("left", anchor::left, "ui/fade_right");
    SceneObject& pointer = node(warning, "pointer", anchor::center, {}, {0, 0});
    // The three dots grow from 10 to 19 and are stored in that order. All are created at the
    // pointer's centre, so spreading them into a pointer is left to the component that receives
    // them.
    for (float size : {10.f, 14.f, 19.f}) {
        SceneObject& dot = node(pointer, "dot", anchor::center, {}, {size, size});
        image(dot, kDanger, "ui/circle").raycast_target = false;
        indicator.pointer.emplace_back(&dot);
    }
    // Registration comes last, when the edges and dots are in place. Without a player the overlay
    // is still built but hears of no damage.
    if (PlayerController* p = player.get()) p->damage_listeners.push_back(&indicator);
}

// Marks round the crosshair: four white ticks for a hit, a larger red cross for a kill.
void build_hit_marker(SceneObject& hud, Ref<PlayerController> player) {
    SceneObject& marks = node(hud, "hit_marker", anchor::center, {}, {80, 80});
    // Makes one group of four square ticks on the diagonals and returns its handle. For the hit
    // group, offset 15 and size 6 put each tick from 12 to 18 on both axes; for the kill group, 19
    // and 9 give 14.5 to 23.5. Both fit in the 80 wide box, which reaches 40 from the centre.
    auto corners = [&](const std::string& name, float offset, float size, Color color) {
        SceneObject& group = node(marks, name, anchor::center, {}, {80, 80});
        for (Vec2 d : {Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}})
            image(node(group, "tick", anchor::center, d * offset, {size, size}), color).raycast_target =
                false;
        return ObjectRef(&group);
    };
    HitMarker& marker = marks.add_component<HitMarker>();
    marker.hit_mark = corners("hit", 15, 6, palette::text);
    marker.kill_mark = corners("kill", 19, 9, kDanger);
    if (PlayerController* p = player.get()) {
        // The marker uses the audio source on the player's own object and creates none itself.
        marker.audio = Ref<AudioSource>(p->object().get_component<AudioSource>());
        p->hit_listeners.push_back(&marker);
    }
}

// Joins the same hit_listeners list as the hit marker, after it, because build_play_hud calls the
// two builders in that order. The text starts empty and sits 84 below the centre, under the
// crosshair.
void build_kill_notice(SceneObject& hud, Ref<PlayerController> player) {
    SceneObject& holder = stretched(hud, "kill_notice");
    KillNotice& notice = holder.add_component<KillNotice>();
    Text& line = label(holder, "text", "", anchor::center, {0, -84}, {360, 44}, 30, palette::accent);
    line.bold = true;
    notice.text = Ref<Text>(&line);
    if (PlayerController* p = player.get()) p->hit_listeners.push_back(&notice);
}

// Beside the weapon button: the clip large, the reserve small.
void build_ammo_counter(SceneObject& hud, Ref<WeaponManager> weapons) {
    // The counter lives on a full-size holder and gets the visible box as its panel. Hiding the
    // box therefore leaves the counter's own object active, able to show it again.
    SceneObject& holder = stretched(hud, "ammo_counter");
    AmmoCounter& counter = holder.add_component<AmmoCounter>();
    SceneObject& box =
        panel(holder, "panel", anchor::bottom_right, {-290, 330}, {176, 64}, Color::rgba(0, 0, 0, 120));
    // The two texts meet in the middle of the 176 wide box: the clip is right-aligned and runs
    // from 8 to 66, the reserve is left-aligned and runs from 72 to 168. The gap of 6 stays put
    // however many digits either one has.
    Text& clip = label(box, "clip", "", anchor::left, {8, 0}, {58, 50}, 34, palette::text, TextAlign::Right);
    clip.bold = true;
    Text& reserve =
        label(box, "reserve", "", anchor::right, {-8, 0}, {96, 40}, 17, palette::muted, TextAlign::Left);
    reserve.bold = true;
    counter.weapons = weapons;
    counter.panel = ObjectRef(&box);
    counter.clip_text = Ref<Text>(&clip);
    counter.reserve_text = Ref<Text>(&reserve);
    counter.normal = palette::text;
    counter.low = kDanger;
}

// Above the clip and reserve count: one cartridge per clip-size level of the weapon chosen in the
// armory, lit up to the level it was upgraded to.
void build_clip_pips(SceneObject& hud, int levels) {
    SceneObject& row = node(hud, "clip_pips", anchor::bottom_right, {-290, 402}, {176, 20});
    clip_size_manager& pips = row.add_component<clip_size_manager>();
    // An empty entry fills index 0, so that bullets[n] is the cartridge of level n and the loop
    // can count from 1.
    pips.bullets.emplace_back();
    // Shares the row's 176 among the levels. Five levels give a pitch of 35.2 and slots at 8,
    // 43.2, 78.4, 113.6 and 148.8, the last ending at 160.8. The max() prevents a division by
    // zero; with no levels, or -1 from an empty price list, the loop adds nothing. From 15 levels
    // on the pitch drops below the slot width of 12 and the slots overlap.
    const float pitch = 176.f / static_cast<float>(std::max(levels, 1));
    for (int level = 1; level <= levels; ++level) {
        const float x = 8.f + pitch * static_cast<float>(level - 1);
        SceneObject& slot = node(row, fmt::format("slot_{}", level), anchor::left, {x, 0}, {12, 20});
        image(slot, Color::rgba(0, 0, 0, 120), "ui/rounded").raycast_target = false;
        // Only the bright pip goes into the list, not the dark slot behind it, so a level not yet
        // bought can still show its empty place.
        SceneObject& pip = node(slot, "pip", anchor::center, {}, {12, 20});
        image(pip, palette::accent, "ui/rounded").raycast_target = false;
        pips.bullets.emplace_back(&pip);
    }
    SceneObject& fired = node(row, "fired", anchor::right, {}, {12, 20});
    image(fired, Color::rgba(242, 169, 0, 110), "ui/rounded").raycast_target = false;
    fired.set_active(false);
    pips.fired_bullet_anim = ObjectRef(&fired);
}

// The frame rate in the corner, for development builds; release builds hide the label.
void build_frame_rate(SceneObject& hud) {
    Text& rate = label(hud, "fps", "", anchor::bottom, {0, 6}, {200, 26}, 18, palette::text);
    rate.bold = true;
    rate.object().add_component<HUDFPS>();
}

// Builds the dial and writes its handle to out, which is the zoom member of PlayHud. Of the
// picture only the base disc takes touches among the images, so a drag lands on the object that
// carries the slider component.
void build_zoom_dial(SceneObject& hud, ObjectRef& out) {
    SceneObject& dial = node(hud, "zoom", anchor::right, {-20, 110}, {130, 130});
    image(dial, Color::rgba(0, 0, 0, 90), "ui/circle");
    SceneObject& arc = node(dial, "arc", anchor::center, {}, {130, 130});
    Image& bar = image(arc, palette::accent, "ui/ring");
    // The ring is drawn as a part of a circle and starts at zero, so no arc shows before the first
    // zoom.
    bar.fill_method = FillMethod::Radial360;
    bar.fill_origin = 2;
    bar.fill_amount = 0;
    bar.raycast_target = false;
    // The knob is an invisible square as large as the dial, with its dot near the top edge.
    // Turning the square about its centre carries the dot round the ring, at 65 - 8 - 11 = 46 from
    // the middle.
    SceneObject& knob = node(dial, "knob", anchor::center, {}, {130, 130});
    image(node(knob, "dot", anchor::top, {0, -8}, {22, 22}), palette::text, "ui/circle").raycast_target =
        false;
    label(dial, "caption", "ZOOM", anchor::center, {}, {120, 30}, 20, palette::text).bold = true;
    radial_slider_zoom& zoom = dial.add_component<radial_slider_zoom>();
    zoom._bar = Ref<Image>(&bar);
    zoom.button = ObjectRef(&knob);
    AccessibleName::give(dial, "Zoom dial");
    out = ObjectRef(&dial);
}

// Needs a valid t.gui, which build_level_hud checks before the call. Objects made later lie above
// earlier ones in the same canvas, so the order is look area, damage warning, then controls.
PlayHud build_play_hud(Scene& scene, const HudTargets& t, ObjectRef player, int clip_levels) {
    InGameGUI& gui = *t.gui;
    PlayHud h;
    SceneObject& hud = canvas(scene, "hud", 10);
    hud.set_tag(std::string(tags::kHudCanvas));
    hud.get_component<Canvas>()->pad_role = PadRole::PlayControls;  // the controller's buttons press these
    h.canvas = ObjectRef(&hud);
    // This comes first in the canvas so that it lies under everything else: a touch that hits a
    // control goes to the control, and the rest of the screen turns the view.
    SceneObject& look = stretched(hud, "look_area");
    // Fully transparent but still a touch target. Without an image the area would have nothing for
    // a touch to hit.
    image(look, Color{1, 1, 1, 0});
    look.add_component<TouchLookArea>().player = t.player;
    AccessibleName::give(look, "Look around");
    build_damage_warning(hud, t.player);

    SceneObject& stick = node(hud, "joystick", anchor::bottom_left, {40, 40}, {230, 230});
    image(stick, kControl, "ui/ring");
    SceneObject& knob = node(stick, "knob", anchor::center, {}, {104, 104});
    // The knob ignores touches so that the drag reaches the ring, which carries the joystick
    // component.
    image(knob, kControlStrong, "ui/circle").raycast_target = false;
    VirtualJoystick& joystick = stick.add_component<VirtualJoystick>();
    joystick.player = t.player;
    joystick.knob = ObjectRef(&knob);
    AccessibleName::give(stick, "Movement stick");
    h.joystick = ObjectRef(&stick);

    // The button handlers below capture these handles by value, since they run long after this
    // function has returned. Each handler checks its handle at the moment of the press.
    Ref<PlayerController> pc = t.player;
    Ref<WeaponManager> wm = t.weapons;
    Ref<game_starter> starter = t.starter;
    Button& fire = round_button(hud, "fire", "FIRE", anchor::bottom_right, {-30, 24}, 190, nullptr, kFire);
    fire.object().add_component<FireButton>().player = pc;
    h.fire = ObjectRef(&fire.object());
    // The knife button has the same place and size as the fire button and starts inactive. The gui
    // receives both handles at the end of this function, so that one can be shown in place of the
    // other; keep their positions equal.
    Button& knife = round_button(hud, "knife", "KNIFE", anchor::bottom_right, {-30, 24}, 190, nullptr, kFire);
    knife.object().add_component<FireButton>().player = pc;
    knife.object().set_active(false);
    h.knife = ObjectRef(&knife.object());

    // Jump and duck sit above the fire button, clear of the weapon in hand.
    h.jump = ObjectRef(&round_button(hud, "jump", "JUMP", anchor::bottom_right, {-136, 228}, 84, [pc] {
                            if (auto* p = pc.get()) p->jump();
                        }).object());
    h.crouch = ObjectRef(&round_button(hud, "crouch", "DUCK", anchor::bottom_right, {-30, 228}, 84, [pc] {
                              if (auto* p = pc.get()) p->set_crouched(!p->crouched());
                          }).object());
    // Two checks are needed: the player may be gone, and a player may have no current weapon. In
    // either case the press does nothing.
    h.reload = ObjectRef(&round_button(hud, "reload", "RELOAD", anchor::bottom_right, {-204, 326}, 74, [pc] {
                              if (auto* p = pc.get())
                                  if (auto* w = p->current_weapon()) w->reload();
                          }).object());
    Button& swap = button(
        hud, "weapon_switch", "WEAPON", anchor::bottom_right, {-20, 330}, {170, 64},
        [wm, starter] {
            // The weapon changes first and the starter is told afterwards, so that the starter is
            // notified with the switch already requested. The two handles are checked apart, so
            // one missing does not stop the other.
            if (auto* w = wm.get()) w->next();
            if (auto* s = starter.get()) s->WeaponSitched();
        },
        kControlStrong, palette::text_dark);
    h.weapon_switch = ObjectRef(&swap.object());

    Button& pause = round_button(hud, "pause", "II", anchor::top_left, {24, -20}, 80,
                                 ui::call(gui, &InGameGUI::paused_btn_pressed));
    keep_words(*pause.object().find("label")->get_component<Text>());  // a sign, not a word
    AccessibleName::give(pause.object(), "Pause");
    h.pause = ObjectRef(&pause.object());

    // The button gets an empty caption and a label of its own, to leave room for the icon. Within
    // the width of 176 the icon runs from 14 to 36 and the words from 44 to 166.
    Button& autofire =
        button(hud, "auto_fire", "", anchor::top_right, {-190, -24}, {176, 52},
               ui::call(gui, &InGameGUI::AutoShootButtonPressed), Color::rgba(0, 0, 0, 120), palette::text);
    label(autofire.object(), "label", "AUTO FIRE", anchor::right, {-10, 0}, {122, 40}, 18, palette::text)
        .bold = true;
    SceneObject& icon = node(autofire.object(), "icon", anchor::left, {14, 0}, {22, 22});
    Image& icon_image = image(icon, palette::accent, "ui/circle");
    icon_image.raycast_target = false;
    gui.AutoShootImage = Ref<Image>(&icon_image);
    // The state shows by shape as well as by switch: a filled disc for on and an open ring for
    // off. The icon is built with the disc.
    gui.OnAutoShootSprite = "ui/circle";
    gui.OffAutoShootSprite = "ui/ring";

    build_health_and_kills(hud, gui);
    build_radar(hud, player);
    build_zoom_dial(hud, h.zoom);
    build_ammo_counter(hud, t.weapons);
    build_clip_pips(hud, clip_levels);
    // The counter is created only in a development build, so in other builds neither the label nor
    // its component exists.
    if (scene.world().development_build()) build_frame_rate(hud);
    build_hit_marker(hud, t.player);
    build_kill_notice(hud, t.player);
    gui.Shoot_btn = h.fire;
    gui.knife_btn = h.knife;
    return h;
}

// Builds the crosshair on its own canvas, one above the play HUD. The ring's image goes to the aim
// component, and the ring and bracket objects go to the CrosshairCue, which chooses between them.
// The cue sits on the canvas, so it keeps running whichever of the two is hidden.
ObjectRef build_crosshair(Scene& scene, MakeCrossHairRed& aim) {
    SceneObject& layer = canvas(scene, "crosshair", 11);
    SceneObject& cross = node(layer, "cross", anchor::center, {}, {44, 44});
    SceneObject& ring = node(cross, "ring", anchor::center, {}, {44, 44});
    Image& ring_image = image(ring, Color{1, 1, 1, 1}, "ui/ring");
    ring_image.raycast_target = false;
    image(node(cross, "dot", anchor::center, {}, {5, 5}), Color{1, 1, 1, 0.9f}, "ui/circle").raycast_target =
        false;
    aim._CrossHairImage = Ref<Image>(&ring_image);
    // On a soldier the ring opens into four corner brackets, each corner two bars.
    SceneObject& brackets = node(cross, "brackets", anchor::center, {}, {56, 56});
    // kReach is the distance from the centre to a bracket's outer edge, so the 56 wide box is
    // twice 28. kArm is the length of a bar and kBar its thickness.
    constexpr float kArm = 16, kBar = 5, kReach = 28;
    for (Vec2 d : {Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
        // This is the centre of the small square where the two bars meet. For the upper right
        // corner it is 28 - 2.5 = 25.5 on both axes. The across bar is then centred at x = 25.5 -
        // 5.5 = 20 and runs from 12 to 28, and the down bar does the same in y, so their outer
        // edges line up.
        const Vec2 corner = d * (kReach - kBar / 2);
        image(node(brackets, "across", anchor::center, {corner.x - d.x * (kArm - kBar) / 2, corner.y},
                   {kArm, kBar}),
              hud_palette::kOnTarget)
            .raycast_target = false;
        image(node(brackets, "down", anchor::center, {corner.x, corner.y - d.y * (kArm - kBar) / 2},
                   {kBar, kArm}),
              hud_palette::kOnTarget)
            .raycast_target = false;
    }
    brackets.set_active(false);
    CrosshairCue& cue = layer.add_component<CrosshairCue>();
    cue.aim = Ref<MakeCrossHairRed>(&aim);
    cue.ring = ObjectRef(&ring);
    cue.brackets = ObjectRef(&brackets);
    return ObjectRef(&layer);
}

// Low in the middle, above the item buttons and below the kill notice, clear of both thumbs'
// controls: the words of the radio line being heard. Its own canvas, so that it stays up while
// the play controls are hidden at the end of a mission.
void build_radio_caption(Scene& scene, Ref<interactive_sound_player> voice, Ref<WeaponManager> weapons) {
    SceneObject& layer = canvas(scene, "radio_caption", 13);
    RadioCaption& caption = layer.add_component<RadioCaption>();
    SceneObject& line = panel(layer, "line", anchor::bottom, {0, 172}, {620, 44}, Color::rgba(0, 0, 0, 150));
    line.get_component<Image>()->raycast_target = false;
    Text& words = label(line, "text", "", anchor::center, {}, {600, 40}, 24, palette::text);
    words.bold = true;
    caption.text = Ref<Text>(&words);
    caption.panel = ObjectRef(&line);
    // The voice player is optional, and the caption line is built without it. When present it
    // writes to the same RadioCaption that EventCaptions uses below, so spoken lines and event
    // captions share one line of text.
    if (interactive_sound_player* v = voice.get()) v->captions = &caption;
    EventCaptions& events = layer.add_component<EventCaptions>();
    events.weapons = weapons;
    events.captions = &caption;
    events.voice = voice;
}

ObjectRef build_items_panel(Scene& scene, InGameGUI& gui) {
    SceneObject& items = canvas(scene, "hud_items", 12);
    // Marks this canvas, like the play HUD, as one whose buttons the controller presses as play
    // controls.
    items.get_component<Canvas>()->pad_role = PadRole::PlayControls;
    SceneObject& panel = stretched(items, "ingame_penel");
    // Adds one item button with its caption and count. The handler is passed as a pointer to an
    // InGameGUI method, and count refers to a field of the gui, so the last line of the lambda
    // stores the new text there directly.
    auto item = [&](const std::string& name, const std::string& caption, float x,
                    void (InGameGUI::*pressed)(), Ref<Text>& count) {
        Button& b = button(panel, name, "", anchor::bottom, {x, 62}, {150, 96}, ui::call(gui, pressed),
                           Color::rgba(0, 0, 0, 130));
        label(b.object(), "caption", caption, anchor::top, {0, -12}, {140, 24}, 18, palette::accent).bold =
            true;
        Text& n = label(b.object(), "count", "0", anchor::bottom, {0, 12}, {140, 44}, 34, palette::text);
        n.bold = true;
        count = Ref<Text>(&n);
    };
    // The buttons are 150 wide and centred at -90 and 90, covering -165 to -15 and 15 to 165. The
    // video offers at -255 and 255 begin at 180 from the centre, which leaves a gap of 15.
    item("air_strike", "AIR STRIKE", -90, &InGameGUI::air_strike_pressed, gui.air_strike_count);
    item("medic_kit", "MED KIT", 90, &InGameGUI::medi_kit_pressed, gui.medi_kit_count);
    // Beside their items, not above them: the radio caption runs above the item buttons.
    reward_video_interface& strike_offer =
        video_offer(panel, "air_strike_video", "+1 VIDEO", anchor::bottom, {-255, 90}, {150, 40});
    // Both offers are the same component; this flag and ifMedicKit below decide which item the
    // video pays out.
    strike_offer.IfAirstrike = true;
    reward_video_interface& kit_offer =
        video_offer(panel, "medic_kit_video", "+1 VIDEO", anchor::bottom, {255, 90}, {150, 40});
    kit_offer.ifMedicKit = true;
    // Two handles leave this function: the inner panel goes to the gui and the whole canvas to the
    // caller. The store builder later reads the inner one, so this must run before it.
    gui.ingame_penel = ObjectRef(&panel);
    return ObjectRef(&items);
}

// Unlike the pause, result and reward panels, this one is not switched off at the end: it is on
// show when the level opens. Its handle in the starter is also read later for the banner and the
// interstitial.
void build_start_panel(Scene& scene, game_starter& starter, const InGameGUI& gui) {
    SceneObject* window = nullptr;
    SceneObject& panel = modal(scene, "start_panel", 30, {720, 380}, "", window);
    // The window is built with an empty title, then the pattern and the mission number are handed
    // over apart. The pattern thus stays the same text for mission 3 and mission 12.
    Langauge_Changer_UI_Text::show_line(*window->find("title")->get_component<Text>(), "Mission {}",
                                        {std::to_string(GameManager::level_no.get())});
    // Filled once the first wave stands: the first play ever brings one soldier, not a wave.
    panel.add_component<level_Start_analytics>();
    MissionBriefing& briefing = panel.add_component<MissionBriefing>();
    // Copied from the gui at this moment, so the gui must have its wave system before the HUD is
    // built.
    briefing.WaveSystem = gui.WaveSystem;
    briefing.objective_text =
        Ref<Text>(&label(*window, "objective", "", anchor::center, {0, 40}, {660, 40}, 28, palette::text));
    briefing.enemies_text =
        Ref<Text>(&label(*window, "enemies", "", anchor::center, {0, -6}, {660, 34}, 24, palette::muted));
    button(*window, "start", "START", anchor::bottom, {0, 70}, {300, 84},
           ui::call(starter, &game_starter::start_the_game));
    starter.start_panel = ObjectRef(&panel);
}

// A hint's words on a bright badge. Hints never take a touch: the look area lies under them.
SceneObject& hint_badge(SceneObject& parent, const std::string& name, const std::string& words,
                        Vec2 anchor_point, Vec2 position, Vec2 size) {
    // The text box is inset by 8 at each side and 4 above and below. A badge 330 by 56 leaves 314
    // by 48 for the words.
    SceneObject& badge = panel(parent, name, anchor_point, position, size, palette::accent);
    badge.get_component<Image>()->raycast_target = false;
    label(badge, "text", words, anchor::center, {}, {size.x - 16, size.y - 8}, 26, palette::text_dark).bold =
        true;
    animate::fade_in(badge);
    return badge;
}

// A ring beating around the control a hint names; the box is the control's own.
void pulse_around(SceneObject& parent, const std::string& name, Vec2 anchor_point, Vec2 position,
                  Vec2 control_size, Vec2 ring_size) {
    // The invisible box copies the control's anchor, offset and size, and the ring is centred in
    // it, so ring and control share a centre whatever the ring's size. Round the 230 wide stick a
    // 250 ring stands out by 10 on each side. The numbers are typed in by the callers, so moving a
    // control means changing its hint as well.
    SceneObject& place = node(parent, name, anchor_point, position, control_size);
    SceneObject& ring = node(place, "ring", anchor::center, {}, ring_size);
    image(ring, palette::accent, "ui/ring").raycast_target = false;
    ring.add_component<HintPulse>();
}

// First tutorial: walk with the stick, then look around, then (once spotted) fire. Each hint
// stands clear of the crosshair and of every control, and points at the control it names.
void build_first_tutorial(SceneObject& tutorial, game_starter& starter, TutorialHints& hints) {
    SceneObject& first = stretched(tutorial, "first");
    SceneObject& walk = stretched(first, "joystick_hint");
    hint_badge(walk, "note", "Drag the stick to walk", anchor::bottom_left, {40, 290}, {330, 56});
    pulse_around(walk, "pulse", anchor::bottom_left, {40, 40}, {230, 230}, {250, 250});
    SceneObject& look = stretched(first, "look_hint");
    hint_badge(look, "note", "Drag anywhere else to look around", anchor::top, {0, -130}, {560, 60});
    // The look hint starts hidden because it follows the walk hint.
    look.set_active(false);
    SceneObject& fire = stretched(first, "fire_hint");
    hint_badge(fire, "note", "You are spotted! Hold FIRE to shoot back.", anchor::bottom_right, {-30, 250},
               {460, 60});
    pulse_around(fire, "pulse", anchor::bottom_right, {-30, 30}, {200, 200}, {220, 220});
    // The starter and the hints keeper get handles to the same walk and fire objects, so a change
    // of visibility by one is seen by the other. The look hint is handed to the keeper alone.
    starter.TutFirstLevel = ObjectRef(&first);
    starter.JoyStickPanel = ObjectRef(&walk);
    starter.FirePanel = ObjectRef(&fire);
    hints.walk_hint = ObjectRef(&walk);
    hints.look_hint = ObjectRef(&look);
    hints.fire_hint = ObjectRef(&fire);
}

// Second tutorial: the weapon switch. The words sit in the clear space above the right-hand
// controls, away from the crosshair; the pulse marks the button.
void build_second_tutorial(SceneObject& tutorial, game_starter& starter) {
    SceneObject& second = stretched(tutorial, "second");
    hint_badge(second, "note", "Tap WEAPON to change weapons", anchor::bottom_right, {-170, 440}, {390, 64});
    pulse_around(second, "pulse", anchor::bottom_right, {-20, 330}, {170, 64}, {184, 88});
    starter.TutSecondLevel = ObjectRef(&second);
}

// The tutorials hide the play-time pause button; their frame carries its own in the same place.
// The hints' keeper goes on an object of its own, which nothing switches off.
TutorialHints& build_tutorials(Scene& scene, game_starter& starter, InGameGUI& gui,
                               Ref<PlayerController> player) {
    TutorialHints& hints = scene.create_object("tutorial_hints").add_component<TutorialHints>();
    hints.player = player;
    SceneObject& main = canvas(scene, "tutorial", 20);
    main.get_component<Canvas>()->pad_role = PadRole::PlayControls;
    build_first_tutorial(main, starter, hints);
    build_second_tutorial(main, starter);
    // Same anchor, offset, size and handler as the play HUD's pause button, so pausing works alike
    // in both. Change the two together.
    Button& pause = round_button(main, "pause", "II", anchor::top_left, {24, -20}, 80,
                                 ui::call(gui, &InGameGUI::paused_btn_pressed));
    keep_words(*pause.object().find("label")->get_component<Text>());
    AccessibleName::give(pause.object(), "Pause");
    starter.TutorialMian = ObjectRef(&main);
    // Must follow the two tutorial builders, because it copies the handles they have just stored
    // in the starter. The list takes the three parts and not the canvas that holds them.
    hints.hidden_under_covers = {starter.TutFirstLevel, starter.TutSecondLevel, ObjectRef(&pause.object())};
    main.set_active(false);
    return hints;
}

void build_pause_panel(Scene& scene, InGameGUI& gui) {
    SceneObject* w = nullptr;
    SceneObject& panel = modal(scene, "pause_panel", 40, {520, 500}, "Paused", w);
    // The rows are placed by their centres. RESUME covers 22 to 98, SETTINGS -63 to 7, RESTART
    // -147 to -77 and HOME -231 to -161, which leaves gaps of 14 or 15 and keeps the last row
    // inside the window's lower edge at -250.
    button(*w, "resume", "RESUME", anchor::center, {0, 60}, {320, 76},
           ui::call(gui, &InGameGUI::resume_pressed));
    button(*w, "settings", "SETTINGS", anchor::center, {0, -28}, {320, 70},
           ui::call(gui, &InGameGUI::pause_settings_pressed), palette::panel_light, palette::text);
    button(*w, "restart", "RESTART", anchor::center, {0, -112}, {320, 70},
           ui::call(gui, &InGameGUI::restart_btn_pressed), palette::panel_light, palette::text);
    button(*w, "home", "HOME", anchor::center, {0, -196}, {320, 70},
           ui::call(gui, &InGameGUI::home_btn_pressed), palette::panel_light, palette::text);
    // Opened with the clock stopped: it slides by the fixed step of a stopped clock.
    animate::slide_in_quickly(*w);
    gui.pause_panel = ObjectRef(&panel);
    // Switched off last, once the children and the slide are in place. The gui keeps the handle
    // with which it shows the panel.
    panel.set_active(false);
}

// Over the pause panel, with the clock still stopped: the same controls as the menu's settings.
void build_pause_settings_panel(Scene& scene, InGameGUI& gui, Ref<PlayerController> player) {
    SceneObject* w = nullptr;
    SceneObject& panel = modal(scene, "pause_settings_panel", 41, {1240, 660}, "Settings", w);
    // modal() would make the heading 1200 wide here, from 20 to 1220, across the BACK button at 24
    // to 204. Cut to 600 and still centred, it covers 320 to 920 and leaves the button free.
    if (auto* title = w->find("title")->get_component<RectTransform>()) title->size_delta.x = 600;
    button(*w, "back", "BACK", anchor::top_left, {24, -24}, {180, 84},
           ui::call(gui, &InGameGUI::back_of_pause_settings_pressed), palette::panel_light, palette::text);
    build_control_settings(*w, {0, -50}, player);
    gui.pause_settings_panel = ObjectRef(&panel);
    panel.set_active(false);
}

// Sort order 55 puts this over the success panel at 50, which stays open beneath it.
void build_doubled_panel(Scene& scene, InGameGUI& gui) {
    SceneObject* w = nullptr;
    SceneObject& panel = modal(scene, "doubled_panel", 55, {560, 360}, "Coins doubled", w);
    animate::pop_up(*w);
    Text& coins = label(*w, "coins", "0", anchor::center, {0, 20}, {500, 70}, 60, palette::accent);
    coins.bold = true;
    gui.double_coins_text = Ref<Text>(&coins);
    button(*w, "ok", "OK", anchor::bottom, {0, 60}, {240, 76}, ui::call(gui, &InGameGUI::ok_pressed_doubled));
    gui.doubled_panel = ObjectRef(&panel);
    panel.set_active(false);
}

void build_result_panels(Scene& scene, InGameGUI& gui) {
    SceneObject* w = nullptr;
    // From the top: the title, the sums, the video offer, then NEXT MISSION over REPLAY and HOME,
    // each row clear of the next; the window leaves the bottom strip to the promotion banner.
    SceneObject& success = modal(scene, "level_success_panel", 50, {640, 520}, "Mission complete", w);
    label(*w, "coins_caption", "COINS EARNED", anchor::center, {-140, 90}, {260, 30}, 22, palette::muted);
    label(*w, "kills_caption", "ENEMIES DOWN", anchor::center, {140, 90}, {260, 30}, 22, palette::muted);
    Text& coins = label(*w, "coins", "0", anchor::center, {-140, 40}, {260, 60}, 52, palette::accent);
    coins.bold = true;
    Text& kills = label(*w, "kills", "0", anchor::center, {140, 40}, {260, 60}, 52, palette::text);
    kills.bold = true;
    gui.game_end_total_coins = Ref<Text>(&coins);
    gui.game_end_enimies_killed_count = Ref<Text>(&kills);
    // In heights above the window's bottom edge, the offer covers 206 to 254, NEXT MISSION 110 to
    // 190 and the lower pair 28 to 92. Keep those gaps when a row grows.
    reward_video_interface& doubling =
        video_offer(*w, "double_coins", "WATCH A VIDEO: 2X COINS", anchor::center, {0, -30}, {420, 48});
    button(*w, "next", "NEXT MISSION", anchor::bottom, {0, 110}, {360, 80},
           ui::call(gui, &InGameGUI::next_button_pressed));
    button(*w, "restart", "REPLAY", anchor::bottom, {-140, 28}, {240, 64},
           ui::call(gui, &InGameGUI::restart_btn_pressed), palette::panel_light, palette::text);
    button(*w, "home", "HOME", anchor::bottom, {140, 28}, {240, 64},
           ui::call(gui, &InGameGUI::home_btn_pressed), palette::panel_light, palette::text);
    doubling.is_double_coins = true;
    gui.level_success_panel = ObjectRef(&success);
    success.set_active(false);
    build_doubled_panel(scene, gui);

    // The event component of a won mission sits on an object of its own that starts inactive, and
    // the gui gets the handle to switch it on. The fail panel below carries its component itself,
    // so there showing the panel is enough.
    SceneObject& won = scene.create_object("mission_won_events");
    won.add_component<level_complete_analytics>();
    gui.mission_won_events = ObjectRef(&won);
    won.set_active(false);

    // modal() points w at the new window, so the lines from here on fill the fail panel. Anything
    // meant for the success window has to stand above this call.
    SceneObject& fail = modal(scene, "level_fail_panel", 50, {600, 420}, "Mission failed", w);
    label(*w, "hint", "Take cover, use med kits, call in air strikes.", anchor::center, {0, 70}, {560, 36},
          24, palette::text);
    button(*w, "restart", "TRY AGAIN", anchor::center, {0, -10}, {340, 80},
           ui::call(gui, &InGameGUI::restart_btn_pressed));
    button(*w, "home", "HOME", anchor::bottom, {-130, 60}, {220, 64},
           ui::call(gui, &InGameGUI::home_btn_pressed), palette::panel_light, palette::text);
    button(*w, "store", "SUPPLIES", anchor::bottom, {130, 60}, {220, 64},
           ui::call(gui, &InGameGUI::buy_button_pressed), palette::panel_light, palette::text);
    fail.add_component<Level_Fail_Analytics>();
    gui.level_fail_panel = ObjectRef(&fail);
    fail.set_active(false);
}

// Builds one announcement window and returns its handle for the caller to store. With crate set it
// adds a drawn box that opens and a pop-up with sound; without it, just the line of text and the
// OK button.
ObjectRef build_reward_panel(Scene& scene, InGameGUI& gui, const std::string& name, const std::string& title,
                             const std::string& line, bool crate) {
    SceneObject* w = nullptr;
    SceneObject& panel = modal(scene, name, 60, {600, 420}, title, w);
    if (crate)
        animate::pop_up_with_sound(*w, "upgrade", 0.5f);
    else
        animate::pop_up(*w);
    if (crate) {
        SceneObject& box = node(*w, "crate", anchor::center, {0, 38}, {120, 90});
        // The glow is made before the body, band and lid so that it lies behind them. It starts
        // with alpha 0, and CrateOpening receives it together with the lid to animate.
        SceneObject& glow = node(box, "glow", anchor::center, {}, {150, 150});
        image(glow, Color::rgba(255, 214, 90, 0), "ui/circle").raycast_target = false;
        image(node(box, "body", anchor::bottom, {}, {120, 70}), Color::rgba(122, 92, 54), "ui/rounded");
        image(node(box, "band", anchor::bottom, {0, 30}, {120, 10}), Color::rgba(86, 62, 34));
        SceneObject& lid = node(box, "lid", anchor::top, {}, {132, 24});
        image(lid, Color::rgba(146, 110, 64), "ui/rounded");
        box.add_component<Animator>().set_enabled(false);
        CrateOpening& opening = box.add_component<CrateOpening>();
        opening.lid = ObjectRef(&lid);
        opening.glow = ObjectRef(&glow);
        panel.add_component<Animator>();
        GiftPanelController& gift = panel.add_component<GiftPanelController>();
        gift.Crate = ObjectRef(&box);
        gift.time = 0.8f;
        // The crate starts hidden inside the panel, and the GiftPanelController holds both its
        // handle and a time of 0.8.
        box.set_active(false);
    }
    label(*w, "line", line, anchor::center, {0, -40}, {560, 40}, 30, palette::text).bold = true;
    // All reward panels share one OK handler, so each button passes its own panel's handle to tell
    // the handler which one was confirmed.
    ObjectRef self(&panel);
    button(*w, "ok", "OK", anchor::bottom, {0, 60}, {240, 72},
           ui::call(gui, &InGameGUI::GiftOkPressed, self));
    panel.set_active(false);
    return self;
}

// Announces the coins that a watched video gave in the store's coin offer; OK goes back to the
// store with the new count.
void build_coin_reward_panel(Scene& scene, InGameGUI& gui, const store_selection& shop) {
    constexpr int kOverTheCoinOffer = 75;
    SceneObject* w = nullptr;
    SceneObject& panel = modal(scene, "reward_panel", kOverTheCoinOffer, {600, 420}, "FREE COINS", w);
    animate::pop_up(*w);
    Text& amount = label(*w, "line", "", anchor::center, {0, -10}, {560, 60}, 40, palette::text);
    amount.bold = true;
    button(*w, "ok", "OK", anchor::bottom, {0, 60}, {240, 72}, ui::call(gui, &InGameGUI::close_reward_panel));
    gui.reward_panel = ObjectRef(&panel);
    gui.not_enough_panel = shop.nec_panel;
    // Each step of this lookup may fail, and then the panel is still built but the store's offer
    // is not connected to it. The path "window/get_coins" has to match the names used by the store
    // builder.
    if (SceneObject* nec = shop.nec_panel.get())
        if (SceneObject* offer = nec->find("window/get_coins"))
            if (auto* gift = offer->get_component<reward_video_interface>()) {
                // The offer learns which panel to open and which text to fill. The amount is left
                // empty above because it is not known until the reward is given.
                gift->panel_to_enable_for_reward = gui.reward_panel;
                gift->coins_text = Ref<Text>(&amount);
            }
    panel.set_active(false);
}

store_selection& build_store_panel(Scene& scene, const GameConfig& config, InGameGUI& gui) {
    // Takes gui.ingame_penel, so build_items_panel must have run first. The coin reward panel
    // comes after the store because it reads the store's nec_panel.
    store_selection& shop = build_level_item_store(scene, config, gui.ingame_penel);
    gui.store_panel = ObjectRef(&shop.object());
    build_coin_reward_panel(scene, gui, shop);
    return shop;
}

// After a won mission: the one-time rate question, the rate request, and the share offer that
// the result panel opens.
void build_rate_and_share_panels(Scene& scene, InGameGUI& gui, const GameConfig& config) {
    SceneObject* w = nullptr;
    SceneObject& question = modal(scene, "want_to_rate", 65, {640, 380}, "Enjoying Holdout?", w);
    label(*w, "line", "Would you rate it in the store?", anchor::center, {0, 30}, {580, 40}, 28,
          palette::text);
    // One handler serves both answers: 1 for yes and 0 for no.
    button(*w, "yes", "YES", anchor::bottom, {-140, 50}, {240, 100}, ui::call(gui, &InGameGUI::yes_or_no, 1));
    button(*w, "no", "NO", anchor::bottom, {140, 50}, {240, 100}, ui::call(gui, &InGameGUI::yes_or_no, 0),
           palette::panel_light, palette::text);
    animate::pop_up(*w);
    gui.want_to_rate = ObjectRef(&question);
    question.set_active(false);

    SceneObject& request = modal(scene, "rate_us_panel", 65, {640, 380}, "Rate Holdout", w);
    // The component sits on the panel, and the two buttons below call its methods, not those of
    // the gui.
    rate_us_panel& rate = request.add_component<rate_us_panel>();
    label(*w, "line", "A few stars help the next mission get made.", anchor::center, {0, 30}, {580, 40}, 26,
          palette::text);
    button(*w, "rate", "RATE NOW", anchor::bottom, {-140, 50}, {240, 100},
           ui::call(rate, &rate_us_panel::rate_us_ingame_pressed));
    button(*w, "close", "LATER", anchor::bottom, {140, 50}, {240, 100},
           ui::call(rate, &rate_us_panel::close_ingame_pressed), palette::panel_light, palette::text);
    animate::pop_up(*w);
    gui.rate_us_panel = ObjectRef(&request);
    request.set_active(false);

    SceneObject& offer = modal(scene, "share_us_panel", 65, {640, 380}, "Share Holdout", w);
    label(*w, "line", "Invite a friend and earn 100 coins.", anchor::center, {0, 30}, {580, 40}, 28,
          palette::text);
    button(*w, "share", "SHARE", anchor::bottom, {-140, 50}, {240, 100},
           ui::call(gui, &InGameGUI::share_game));
    button(*w, "close", "CLOSE", anchor::bottom, {140, 50}, {240, 100},
           ui::call(gui, &InGameGUI::share_close_btn), palette::panel_light, palette::text);
    animate::pop_up(*w);
    gui.share_us_panel = ObjectRef(&offer);
    offer.set_active(false);

    // Sort order 66 places the thanks above the share offer at 65, so it can appear while the
    // offer is still open.
    SceneObject& paid = modal(scene, "share_added_coins", 66, {560, 340}, "Thanks for sharing", w);
    label(*w, "line", "+100 coins", anchor::center, {0, 20}, {500, 50}, 40, palette::accent).bold = true;
    button(*w, "ok", "OK", anchor::bottom, {0, 44}, {240, 100},
           ui::call(gui, &InGameGUI::ok_pressed_share_added_coins));
    animate::fade_in(*w);
    gui.share_added_coins = ObjectRef(&paid);
    paid.set_active(false);

    // Finds the success panel by name, so the result panels must be built earlier; if it is
    // absent, the share button is left out. The button goes on the panel beside the window, and
    // animate_result_panels looks for it as "level_success_panel/share".
    if (SceneObject* success = scene.find(names::kLevelSuccessPanel)) {
        // The handler keeps this handle by value, because the local reference to the offer does
        // not outlast the function.
        ObjectRef shown(&offer);
        button(*success, "share", "SHARE +100", anchor::bottom_right, {-30, 30}, {260, 100},
               [shown] { set_active(shown, true); });
    }
    SceneObject& sharing = scene.create_object("share");
    add_links(sharing, config.links);
    sharing.add_component<Share>().title = config.links.share_title;
}

void bind_shortcuts(Scene& scene, const PlayHud& h, ObjectRef player, Ref<WeaponManager> weapons,
                    Ref<game_starter> starter) {
    SceneObject& o = scene.create_object("shortcuts");
    LevelShortcuts& keys = o.add_component<LevelShortcuts>();
    // Paths are resolved here, once, so this function has to run after all the panels whose
    // buttons it names.
    auto find = [&](std::string_view path) { return ObjectRef(scene.find(path)); };
    // A key may stand on several rows, as Escape does on four, because the buttons belong to
    // different moments of the level. The settings panel opens over the pause panel, so its BACK
    // row stands ahead of RESUME, here and in the pad table; keep that order when adding rows.
    keys.bindings = {
        {Key::Enter, find(names::kStartButton)},
        {Key::Escape, h.pause},
        {Key::Escape, find(names::kTutorialPauseButton)},
        {Key::Escape, find(names::kPauseSettingsBackButton)},
        {Key::Escape, find(names::kResumeButton)},
        {Key::Q, h.weapon_switch},
        {Key::F, find(names::kAirStrikeButton)},
        {Key::H, find(names::kMedicKitButton)},
        {Key::E, find(names::kAutoFireButton)},
        {Key::Enter, find(names::kNextButton)},
    };
    // Start pauses and resumes as Escape does, and starts the mission; B is the way back on the
    // pause panels and ducks in play; the face buttons and shoulders press the play controls.
    keys.pad_bindings = {
        {PadButton::Start, find(names::kStartButton)},
        {PadButton::Start, h.pause},
        {PadButton::Start, find(names::kTutorialPauseButton)},
        {PadButton::Start, find(names::kPauseSettingsBackButton)},
        {PadButton::Start, find(names::kResumeButton)},
        {PadButton::B, find(names::kPauseSettingsBackButton)},
        {PadButton::B, find(names::kResumeButton)},
        {PadButton::B, h.crouch},
        {PadButton::A, h.jump},
        {PadButton::X, h.reload},
        {PadButton::Y, h.weapon_switch},
        {PadButton::LeftShoulder, find(names::kMedicKitButton)},
        {PadButton::RightShoulder, find(names::kAirStrikeButton)},
        {PadButton::Back, find(names::kAutoFireButton)},
    };
    keys.pause_buttons = {h.pause, find(names::kTutorialPauseButton)};
    keys.play_canvas = h.canvas;
    keys.player = player;
    keys.weapon_button = h.weapon_switch;
    keys.weapons = weapons;
    keys.starter = starter;
    keys.zoom_dial = h.zoom;

    PadPlayControls& pad = o.add_component<PadPlayControls>();
    // The controller component is searched for from the player object downward. Without a player
    // object the pad component is still added, with no player set.
    if (SceneObject* body = player.get())
        pad.player = body->get_component_in_children<PlayerController>(true);
    pad.play_canvas = h.canvas;
    pad.zoom_dial = h.zoom;
    // The list holds the controls that the thumbs work. The pause button, auto fire and the item
    // buttons are not in it.
    o.add_component<TouchControlsVisibility>().controls = {h.joystick, h.fire,   h.knife,         h.jump,
                                                           h.crouch,   h.reload, h.weapon_switch, h.zoom};
}

// The stored control settings, followed for the whole level: left-handed play mirrors the play
// HUD, the item buttons and the tutorials' pointers, never the hit warning's edges.
void apply_control_settings(Scene& scene, Ref<PlayerController> player, const PlayHud& h) {
    ControlSettingsApplier& applier =
        scene.create_object("control_settings").add_component<ControlSettingsApplier>();
    applier.player = player;
    // Walks from the player's object to its eye and then to the child named "weapons". If any step
    // is missing, the weapon holder stays unset and the other settings are still applied.
    if (SceneObject* body = player.get() ? &player.get()->object() : nullptr)
        if (SceneObject* eye = body->child(names::kEye))
            if (SceneObject* weapons = eye->child("weapons")) applier.weapon_holder = ObjectRef(weapons);
    // These are the names given to the canvases by their builders. A canvas that does not exist is
    // skipped. The crosshair and the radio caption, both centred, are not in the list.
    for (std::string_view name : {"hud", "hud_items", "tutorial"})
        if (SceneObject* root = scene.find(name)) applier.mirror_roots.emplace_back(root);
    // A hit from the left must light the left edge whichever hand the player uses, so this child
    // of the mirrored HUD is named as an exception.
    if (SceneObject* hud = h.canvas.get()) applier.never_mirrored.emplace_back(hud->child("damage_warning"));
}

// The result windows slide in and bring their buttons at 40 % of the way; the success window
// waits under a gift or armour panel and under the rate question.
void animate_result_panels(Scene& scene, InGameGUI& gui) {
    // Turns paths into handles and leaves out the ones not found, so the slide gets no empty
    // entries.
    auto refs = [&](std::initializer_list<std::string_view> paths) {
        std::vector<ObjectRef> out;
        for (std::string_view path : paths)
            if (SceneObject* o = scene.find(path)) out.emplace_back(o);
        return out;
    };
    if (SceneObject* window = scene.find("level_success_panel/window")) {
        curveMove& slide = animate::slide_in(
            *window, refs({"level_success_panel/window/next", "level_success_panel/window/restart",
                           "level_success_panel/window/home", "level_success_panel/share"}));
        // GiftWeaponPanel has a slot for each mission number and most may be empty; just the
        // filled ones are passed on.
        for (const ObjectRef& gift : gui.GiftWeaponPanel)
            if (gift) slide.gifts.push_back(gift);
        if (gui.ArmourUpgradedPanel) slide.gifts.push_back(gui.ArmourUpgradedPanel);
        slide.rateUs = gui.want_to_rate;
        slide.effect_completed_msg = true;
    }
    if (SceneObject* window = scene.find("level_fail_panel/window"))
        animate::slide_in(*window, refs({"level_fail_panel/window/restart", "level_fail_panel/window/home",
                                         "level_fail_panel/window/store"}));
}

}  // namespace

void build_level_hud(Scene& scene, const GameConfig& config, const HudTargets& t, ObjectRef player_object) {
    // The gui and the starter are needed by nearly every builder, so nothing is created without
    // them. The player is optional and is checked where it is used. If both are missing, the
    // message names the gui.
    if (!t.gui || !t.starter) {
        spdlog::error("level HUD not built: HudTargets.{} is missing", t.gui ? "starter" : "gui");
        return;
    }
    InGameGUI& gui = *t.gui;
    game_starter& starter = *t.starter;
    // One level fewer than there are prices: six entries give five cartridges. An empty list gives
    // -1, which build_clip_pips treats as no levels.
    const int clip_levels = static_cast<int>(config.armory.clip_size_prices.size()) - 1;
    PlayHud h = build_play_hud(scene, t, player_object, clip_levels);
    PlayerController* player = t.player.get();
    // The aim component is taken from the player's own object. Without it there is no crosshair
    // canvas, and the two gui fields below keep what they had.
    MakeCrossHairRed* aim = player ? player->object().get_component<MakeCrossHairRed>() : nullptr;
    if (aim) {
        gui.scrath_panel = build_crosshair(scene, *aim);
        gui.AutoSHootScript = Ref<MakeCrossHairRed>(aim);
    }
    ObjectRef items = build_items_panel(scene, gui);
    build_radio_caption(scene, t.voice, t.weapons);
    // Two gui fields refer to the same play canvas, while the item buttons are on a canvas of
    // their own and so can be shown or hidden apart from it.
    gui.GamePlayCanvas = h.canvas;
    gui.GamePLayUiCanvas = items;
    gui.InGameCanvas = h.canvas;
    gui.Radar = ObjectRef(scene.find(names::kRadar));

    // Gives the starter the canvas and the single controls. The knife and reload buttons are not
    // among them.
    starter.GamePlayCanvas = h.canvas;
    starter.FireButton = h.fire;
    starter.JoyStick = h.joystick;
    starter.WeaponSwitchButton = h.weapon_switch;
    starter.PauseButton = h.pause;
    starter.ZoomButton = h.zoom;
    starter.JumpButton = h.jump;
    starter.CrouchButton = h.crouch;

    build_start_panel(scene, starter, gui);
    TutorialHints& hints = build_tutorials(scene, starter, gui, t.player);
    build_pause_panel(scene, gui);
    build_pause_settings_panel(scene, gui, t.player);
    build_result_panels(scene, gui);
    build_rate_and_share_panels(scene, gui, config);
    // One slot more than the last level, so that a mission number is its own index: with 20 levels
    // there are 21 slots and slot 0 stays empty.
    gui.GiftWeaponPanel.assign(static_cast<size_t>(config.last_level() + 1), ObjectRef{});
    // A weapon whose gift mission is 0 or beyond the last level gets no panel, which also keeps
    // the index within the vector. Should two weapons name the same mission, the later one's
    // handle takes the slot.
    for (const WeaponConfig& w : config.weapons)
        if (w.gift_mission > 0 && w.gift_mission <= config.last_level())
            gui.GiftWeaponPanel[w.gift_mission] =
                build_reward_panel(scene, gui, names::gift_panel(w.gift_mission), "New weapon",
                                   w.stats.display_name + " added to your arsenal", true);
    gui.ArmourUpgradedPanel = build_reward_panel(scene, gui, "armour_panel", "Armour upgraded",
                                                 "Your armour is 10% stronger", false);
    store_selection& shop = build_store_panel(scene, config, gui);
    // The loading panel is built once and shared by the gui and the store.
    loading_text& loader = build_loading_panel(scene, {});
    gui.loading_obj = ObjectRef(&loader.object());
    shop.loading_panel = gui.loading_obj;
    // The hints step aside under these panels. The handles are copied here, so the list can be
    // filled only after the pause, result, armour, store and loading panels exist; the gift panels
    // are added just below.
    hints.covers = {gui.pause_panel,      gui.pause_settings_panel, gui.level_success_panel,
                    gui.level_fail_panel, gui.ArmourUpgradedPanel,  gui.store_panel,
                    gui.loading_obj};
    for (const ObjectRef& gift : gui.GiftWeaponPanel)
        if (gift) hints.covers.push_back(gift);
    // Has to follow the gift, armour, rate and share builders, since it reads their handles and
    // the share button's path.
    animate_result_panels(scene, gui);
    // The kill box runs from 22 to 74 below the top edge, so an offset of 84 leaves a gap of 10.
    custom_banner_timer& banner =
        build_promotion_banner(scene, config, 84.f);  // under the health and kill row
    add_banner_policy(starter.start_panel, banner, BANNEROPTION::ShowBanner, SimpleBanner);
    add_banner_policy(gui.pause_panel, banner, BANNEROPTION::ShowBanner, PauseBanner);
    add_banner_policy(gui.level_success_panel, banner, BANNEROPTION::ShowBanner, LevelEndBanner);
    add_banner_policy(gui.level_fail_panel, banner, BANNEROPTION::ShowBanner, LevelEndBanner);
    // The settings and the rate question want the player's whole attention.
    add_banner_policy(gui.pause_settings_panel, banner, BANNEROPTION::HideBanner);
    add_banner_policy(gui.rate_us_panel, banner, BANNEROPTION::HideBanner);
    // The start window leaves room above it, as play does; the taller pause and result windows
    // leave it below; the store fills the screen.
    keep_banner_off(banner, gui.store_panel);
    for (const ObjectRef& panel : {gui.pause_panel, gui.level_success_panel, gui.level_fail_panel})
        add_banner_spot(banner, panel, anchor::bottom, kBannerAtBottom);
    build_promotion_interstitial(scene, config,
                                 {starter.start_panel, gui.pause_panel, gui.level_success_panel,
                                  gui.level_fail_panel, gui.pause_settings_panel, gui.rate_us_panel});
    add_server_calling(scene);
    // These two come last because they search the finished scene by name: the shortcuts for
    // buttons in several panels, the settings for the canvases to mirror.
    bind_shortcuts(scene, h, player_object, t.weapons, t.starter);
    apply_control_settings(scene, t.player, h);
}

}  // namespace holdout
