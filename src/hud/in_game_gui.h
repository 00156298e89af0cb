#pragma once
// The level's interface: play-time display, pause, the result panels and their rewards.

#include <cstdint>
#include <string>
#include <vector>

#include "ads/ad_types.h"
#include "level/mission_hooks.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class store_item_controller;
class GameManager;
class MakeCrossHairRed;
class EnemyWaveSystem;
class game_starter;

class InGameGUI final : public Component, public MissionHooks {
  public:
    // What the interface shows: the mission in play, the pause panel, or the mission's result.
    enum class HudMode { Playing, Paused, Ended };

    // The kills and hits that a result pays for.
    struct MissionTally {
        int soldier_killed = 0;
        int head_shot_count = 0;
        int infantry_units_killed = 0;
        int heli_destroyed = 0;
    };

    bool is_game_ended = false;
    bool game_status = false;
    int soldier_killed = 0;
    int head_shot_count = 0;
    int infantry_units_killed = 0;
    int heli_destroyed = 0;
    int total_coins = 0;
    int player_health = 100;
    int level_no = 0;
    int total_air_strikes = 0;
    int total_shields = 0;
    int total_medic_packs = 0;
    Ref<store_item_controller> store_controller;
    int shield_value = 0;
    Ref<GameManager> manager_script;
    ObjectRef ads_obj;
    HudMode Mode = HudMode::Playing;
    int rocket_remaining = 0;
    bool can_fire = false;
    ObjectRef loading_obj;
    ObjectRef store_panel;
    ObjectRef ingame_penel;
    ObjectRef pause_panel;
    ObjectRef pause_settings_panel;  // the control settings, opened from the pause panel
    ObjectRef level_success_panel, level_fail_panel, scrath_panel;
    ObjectRef rate_us_panel, want_to_rate;
    Ref<Text> air_strike_count, medi_kit_count;
    Ref<Text> health_value_count;
    // Hit points above full health (a bought armour plate), shown while there are any.
    Ref<Text> shield_value_text;
    Ref<Text> enemies_killed_count, head_shot_count_text;
    ObjectRef share_us_panel, share_added_coins;
    ObjectRef doubled_panel;
    Ref<Text> double_coins_text, game_end_total_coins, game_end_enimies_killed_count;
    ObjectRef reward_panel, not_enough_panel;
    // Made active the moment a mission is won, before the result raises "levels_unlocked", so
    // that what it carries still sees a first completion as new.
    ObjectRef mission_won_events;
    bool coins_doubled = false;
    float time_remain = 0.f;
    Ref<Text> time_remain_text;
    Ref<Image> health_image;
    std::vector<ObjectRef> GiftWeaponPanel;  // indexed by mission number
    ObjectRef Shoot_btn, knife_btn;
    ObjectRef Radar;
    bool Active = false;
    Ref<MakeCrossHairRed> AutoSHootScript;
    std::string OffAutoShootSprite, OnAutoShootSprite;  // sprite names
    Ref<Image> AutoShootImage;
    Ref<EnemyWaveSystem> WaveSystem;
    ObjectRef GamePlayCanvas, GamePLayUiCanvas;
    ObjectRef InGameCanvas;
    Ref<game_starter> StarterScript;
    ObjectRef ArmourUpgradedPanel;
    ObjectRef Weapons;

    static inline RunState<bool> is_knife{false};

    void awake() override;
    void start() override;
    void update() override;

    // Play time.
    void AutoShootButtonPressed();
    void knife_btn_pressed();
    void health_changes(int overall_damage);
    void update_time_gui();
    void paused_btn_pressed();
    void resume_pressed();
    // The pause panel's settings and their way back; the clock stays paused throughout.
    void pause_settings_pressed();
    void back_of_pause_settings_pressed();
    void air_strike_pressed();
    void medi_kit_pressed();
    void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) override;
    void check_for_rockets();
    void refresh_values();
    void start_play();
    Routine permit_to_fire();
    void show_ad_without_date_checker(INTERSTITIALTYPE type);
    void show_ad_with_date_checker(INTERSTITIALTYPE type);

    // End of the mission.
    void game_is_ended(bool status) override;
    bool mission_decided() const override { return is_game_ended; }
    void calculate_scores();
    void make_game_end_mode();
    void success_effect_completed();
    void next_button_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void buy_button_pressed();
    void GiftOkPressed(ObjectRef panel);
    void update_soldier_killed();
    // Rewarded-video rewards of the result and the in-level coin offer.
    void reward_video_add_coins();
    void ok_pressed_doubled();
    void coins_add_pressed();
    void close_reward_panel();
    // Coins for a result: `coins_per_soldier` is drawn from 20 … 24 for each result; a mission
    // at or above `levels_unlocked` earns the new-mission bonus.
    static int coins_for(const MissionTally& tally, int coins_per_soldier, int level, int levels_unlocked);

    // Rate and share prompts of a won mission.
    void oprn_rate_check();
    void yes_or_no(int temp);
    void check_is_heyzap_avail();
    void rate_us_pressed();
    void share_game();
    void share_add_coins();
    void simple_share();
    void share_close_btn();
    void ok_pressed_share_added_coins();
    void open_more_games();
    void open_fb_link() {}

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    // Whether each kind of input may act now: no button acts twice or after its moment.
    bool mission_started() const;
    bool store_open() const;
    bool play_controls_live() const;
    bool item_button_ready(int64_t& last_press_frame);

    void read_auto_shoot_choice();
    void take_radar();
    void show_fire_button();
    void open_store_from_play(int page);
    void grant_gift_weapon();
    void grant_armour_bonus();
    void hide_play_panels();
    void begin_scene_change();
    void click() const;
    // The result panel and its reveal both ask; a result asks the player once, after its gift
    // and armour panels are closed.
    void rate_check_once();
    bool reward_panel_showing() const;

    bool radar_taken = false;
    bool scores_calculated = false;
    bool scene_change_started = false;
    bool rate_checked = false;
    bool rate_waiting = false;  // the result's rate question waits for its reward panels
    int64_t last_air_strike_frame = -1;
    int64_t last_medic_kit_frame = -1;
    int kills_shown = -1;
    int head_shots_shown = -1;
};

// On the object tagged "HudCanvas": the radar display.
class RadarHandler final : public Component {
  public:
    ObjectRef Radar;
};

}  // namespace holdout
