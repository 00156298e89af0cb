#pragma once
// The level's air strikes, med kits and shields: counts kept in the store and on the HUD,
// the air-strike jet placed next to the player, the med kit sent to the player.

#include "level/mission_hooks.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class store_item_controller final : public Component {
  public:
    ObjectRef player;
    MissionHooksRef gui_script;  // the HUD, on the object tagged "ingamegui"
    int air_strike_count = 0;
    int medic_pack_count = 0;
    int shield_count = 0;
    ObjectTemplate jet;

    void awake() override;
    void start() override;
    void update() override;  // fits a bought armour plate once the player has its hit points

    void set_player_prefs();
    void calculate_variable_values();
    void set_gui_values();
    void bombard_enemies();
    void consume_air_strike();
    void use_medic_kit();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void fit_bought_armour();

    bool armour_checked_ = false;
    // The player, else the main camera, else the world origin.
    Vec3 strike_centre() const;
};

}  // namespace holdout
