#pragma once
// Prepares the level scene: places the player, has the first wave spawned, marks the owned
// weapons, freezes play behind the start panel, and starts it on the start button.

#include <vector>

#include "ads/ad_types.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/weapon.h"

namespace holdout {

class EnemyWaveSystem;

class game_starter final : public Component {
  public:
    std::vector<ObjectRef> SpawningPoints;
    Ref<EnemyWaveSystem> WaveSystem;
    bool once_called = false;
    ObjectRef start_panel;
    ObjectRef Player;
    std::vector<Ref<Weapon>> WeaponsAvailable;
    // The armory's weapons by their number (entry 0 none): one bought there is owned here.
    std::vector<Ref<Weapon>> WeaponsBought;
    ObjectRef FirstLevelPos;
    ObjectRef ads_obj;
    ObjectRef GamePlayCanvas;  // the HUD's play-time canvas
    ObjectRef FireButton, JoyStick, WeaponSwitchButton, PauseButton, ZoomButton, JumpButton, CrouchButton;
    ObjectRef TutorialMian;
    ObjectRef TutFirstLevel, TutSecondLevel;
    ObjectRef JoyStickPanel, FirePanel;
    ObjectRef FpsPlayer;
    ObjectRef EnemySpawned;

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;

    void start_the_game();
    void Gooo();
    void WeaponSitched();
    void show_ad_with_date_checker(INTERSTITIALTYPE type);
    void show_ad_without_date_checker(INTERSTITIALTYPE type);

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void spawn_player();
    void mark_owned_weapons();
    void hide_controls_and_tutorials();
    void first_tutorial();
    void second_tutorial();
};

}  // namespace holdout
