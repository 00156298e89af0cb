#pragma once
// The player: walking, looking, jumping, crouching, hit points, death, and firing the weapon
// in hand. Sits on the object tagged "Player", next to its WeaponManager.

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {

class PlayerController : public Component {
public:
    static constexpr float kMedicKitHealth = 50.f;  // hit points one med kit restores

    float walk_speed = 9.5f;        // world units per second; the walk-speed setting × 19
    float look_sensitivity = 0.15f; // degrees per pixel of drag
    float jump_speed = 5.5f;
    PlayerDeathListener* death_listener = nullptr;  // the scene's mission logic
    Ref<Component> death_listener_component;        // keeps the listener's lifetime checked
    ObjectRef camera;                               // the eye: the main camera, a child of the player

    void start() override;  // hit points from "PlayerArmour" (default 100), maximum twice that
    void update() override;

    float hit_points() const { return hit_points_; }
    float max_hit_points() const { return max_hit_points_; }
    float starting_hit_points() const { return starting_hit_points_; }
    bool is_dead() const { return dead_; }
    // Health for the HUD: 100 × hit points / starting hit points, rounded.
    int health_percent() const;
    void apply_damage(float amount);
    void heal(float amount);

    // Inputs of this frame, from the HUD's controls, the keyboard or the bot.
    void set_move_input(Vec2 axes) { move_input_ = axes; }  // x right, y forward, each -1 … 1
    void add_look(Vec2 degrees);                             // x yaw to the right, y pitch up
    void set_fire_held(bool held) { fire_held_ = held; }
    void jump();
    void set_crouched(bool crouched);
    bool crouched() const { return crouched_; }
    // Hold still (the zoom dial's finger) and move again.
    void do_not_move(int finger_id);
    void now_move();
    bool movement_held() const { return movement_held_; }

    Weapon* current_weapon() const;
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    bool receive_message(std::string_view name, const MessageArg& arg) override;

private:
    void use_medic_kit();
    void die();

    float hit_points_ = 100.f, max_hit_points_ = 200.f, starting_hit_points_ = 100.f;
    bool dead_ = false;
    Vec2 move_input_;
    bool fire_held_ = false;
    bool crouched_ = false;
    bool movement_held_ = false;
    float yaw_ = 0.f, pitch_ = 0.f;
    float vertical_speed_ = 0.f;
};

}  // namespace holdout
