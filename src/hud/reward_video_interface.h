#pragma once
// One rewarded-video offer: a button that is shown only while a video can play, asks the ad
// orchestration for one, and grants its reward when the video was watched to the end.

#include "ads/rewarded_video_receiver.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class AdManager;
class InGameGUI;

class reward_video_interface final : public Component, public RewardedVideoReceiver {
  public:
    bool ifMedicKit = false;
    bool IfAirstrike = false;
    int HowManyAds = 1;
    Ref<Text> NumberText;
    int num = 0;
    bool is_double_coins = false;
    bool is_any_panel_to_enable = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;
    int random_range_end = 10;
    ObjectRef panel_to_enable_for_reward;
    Ref<Text> coins_text;
    Ref<InGameGUI> ingameGUI_script;
    ObjectRef Ads_Obj;
    bool IsUnlockLevels = false;
    bool IsUnlockCarsOrWeapons = false;
    bool IsGetAmmoButton = false;
    ObjectRef PanelToOffAfterAd_GetAmmo;
    ObjectRef LevelSelection;

    void on_enable() override;
    void start() override;

    void double_coins_pressed();
    void VideoAdCompleted() override;
    void OnMe();
    void OffMe();
    void panel_close_button();
    void Weaponpanel_close_button();
    void OffPanelIfAdGetAmmoNotAvailable();
    void MakeEnemiesAllowAttack() {}

  private:
    void check_availability();
    void check_without_network();
    void show_if(bool ready);
    void show_ammo_if(bool ready);
    void grant_coin_gift();
    void grant_weapon_progress();
    void grant_item(std::string_view count_key);
    void check_again_every_second();
    void show_weapon_progress();
    bool reachable() const;
    AdManager* ad_manager() const;
    void set_visible(bool visible);
};

}  // namespace holdout
