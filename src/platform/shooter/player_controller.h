#pragma once
// The player: walking, looking, jumping, crouching, hit points, death, and firing the weapon
// in hand. Sits on the object tagged "Player", next to its WeaponManager.

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/interface_ref.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {

class Collider;

class PrefsStore;

class PlayerController : public Component {
  public:
    static constexpr float kMedicKitHealth = 50.f;  // hit points one med kit restores
    static constexpr float kEyeHeight = 1.6f;       // metres above the feet, standing
    static constexpr float kCrouchEyeHeight = 1.0f;
    static constexpr float kRadius = 0.4f;          // kept clear of obstacles
    static constexpr float kDefaultArmour = 100.f;  // hit points at the start
    static constexpr float kMostArmour = 1e6f;      // the armour bonus stops growing here
    static constexpr float kBodyHeight = 1.8f;
    static constexpr float kStepHeight = 0.45f;  // ledges climbed without a jump
    static constexpr float kMaxPitch = 80.f;     // degrees up or down
    // A weapon's kick fades as e^(-k t): a fifth is left after 0.1 s, the largest is gone in 0.45 s.
    static constexpr float kRecoilRecovery = 16.f;  // per second
    static constexpr float kMaxRecoil = 10.f;       // degrees the kicks of a burst add up to at most
    // `walk_speed` is in the HUD's units (its setting × 19, 9.5 at the default setting); the
    // compound is small, so one unit moves this many metres per second: 6 m/s by default.
    static constexpr float kMetresPerWalkUnit = 6.f / 9.5f;

    float walk_speed = 9.5f;         // the walk-speed setting × 19; see kMetresPerWalkUnit
    float look_sensitivity = 0.15f;  // degrees per pixel of drag
    float look_scale = 1.f;          // the player's sensitivity setting: 1 at its default
    bool invert_look = false;        // dragging up looks down
    float jump_speed = 5.5f;         // metres per second upwards at take-off
    float gravity = -15.7f;          // metres per second², a little brisker than the real one
    InterfaceRef<PlayerDeathListener> death_listener;            // the scene's mission logic
    std::vector<InterfaceRef<HitListener>> hit_listeners;        // the HUD's hit marks
    std::vector<InterfaceRef<DamageListener>> damage_listeners;  // the HUD's damage warnings
    ObjectRef camera;  // the eye: the main camera, a child of the player
    // The app has captured the mouse (relative mode): mouse motion turns the view without a
    // button held.
    bool pointer_captured = false;
    // Q draws the next weapon. A scene whose weapon button has rules of its own (tutorials)
    // turns this off and binds Q to that button instead.
    bool keyboard_switches_weapons = true;

    void awake() override;
    void start() override;  // hit points from "PlayerArmour" (default 100), maximum twice that
    void update() override;

    float hit_points() const { return hit_points_; }
    float max_hit_points() const { return max_hit_points_; }
    float starting_hit_points() const { return starting_hit_points_; }
    bool is_dead() const { return dead_; }
    // Health for the HUD: 100 × hit points / starting hit points, rounded.
    int health_percent() const;
    // "PlayerArmour" as stored, held to 1 … kMostArmour; a value that is no number reads as the default.
    static float stored_armour(const PrefsStore& prefs);
    // `source`: where the shot came from, for the damage listeners; none for damage from nowhere.
    void apply_damage(float amount, std::optional<Vec3> source = std::nullopt);
    // The weapon in hand struck a living enemy: tells the hit listeners.
    void report_hit(const HitReport& hit);
    void heal(float amount);

    // Inputs of this frame, from the HUD's controls, the keyboard or the bot. A move input
    // holds for the next frame step only: set it every frame while the stick is held. Without
    // one, the keyboard's W/A/S/D and arrows move.
    void set_move_input(Vec2 axes) {  // x right, y forward, each -1 … 1
        move_input_ = axes;
        move_input_fresh_ = true;
    }
    void add_look(Vec2 degrees);  // x yaw to the right, y pitch up
    // A turn from the player's own hand (a drag or the mouse): `degrees` at the default
    // setting, then scaled by the look gain.
    void turn_view(Vec2 degrees);
    // What turn_view multiplies by, per axis: the sensitivity, the inversion, and the zoom, so
    // that a zoomed view turns as much of the screen per drag as an unzoomed one.
    Vec2 look_gain() const;
    // A shot's kick: the view jumps by `degrees` (x right, y up) on top of the aim and comes back.
    void kick_view(Vec2 degrees);
    Vec2 recoil() const { return recoil_; }
    void set_fire_held(bool held) { fire_held_ = held; }
    bool fire_held() const { return fire_held_; }
    void jump();
    void set_crouched(bool crouched);
    bool crouched() const { return crouched_; }
    // Hold still (the zoom dial's finger) and move again.
    void do_not_move(int finger_id);
    void now_move();
    bool movement_held() const { return movement_held_; }

    Weapon* current_weapon() const;
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }  // the aim, without the recoil
    float view_pitch() const;               // what the eye shows: the aim and the recoil
    void set_yaw(float degrees);            // faces a spawn point's direction
    bool grounded() const { return grounded_; }
    float eye_height() const { return eye_height_; }
    float move_speed() const;  // metres per second now, crouching included
    // "Game Type" 2: the player shows a wave counter of its own (its child "wave_counter").
    bool shows_wave_counter() const { return shows_wave_counter_; }

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void use_medic_kit();
    void die();
    void read_keyboard_and_mouse();
    void fire();
    void move(float dt);
    Vec3 slide(Vec3 pos, Vec3 delta);
    void apply_view();
    void follow_outside_turn();
    void recover_from_recoil(float dt);
    void report_health();

    float hit_points_ = 100.f, max_hit_points_ = 200.f, starting_hit_points_ = 100.f;
    bool dead_ = false;
    Vec2 move_input_;
    bool move_input_fresh_ = false;
    bool fire_held_ = false;
    bool shot_this_press_ = false;
    bool crouched_ = false;
    bool movement_held_ = false;
    bool grounded_ = true;
    bool shows_wave_counter_ = false;
    float yaw_ = 0.f, pitch_ = 0.f;
    Vec2 recoil_;  // degrees the view stands off the aim, fading
    float vertical_speed_ = 0.f;
    float eye_height_ = kEyeHeight;
    Quat applied_rotation_;
    ObjectRef hud_;
    double hud_looked_up_at_ = -1e9;
    std::vector<Collider*> nearby_;
};

}  // namespace holdout
