/*
 * Runs the mission's interface: play controls, pause, the item store, the result and the offers
 * after it. A mode of playing, paused or ended, with flags for a decided mission and a scene
 * change under way, settles which button calls act. Other objects reach many of the methods by
 * name through the message table at the end. Once the mission is decided, two delayed calls work
 * out score, rewards and panels, and set the ended mode that the next and buy buttons wait for.
 * Counts and choices that outlast the mission go to the preferences store.
 */
#include "hud/in_game_gui.h"
#include "audio_language/translated_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ads/ad_requests.h"
#include "ads/links.h"
#include "audio_language/game_manager1.h"
#include "hud/rate_us_check.h"
#include "hud/share.h"
#include "hud/show_values.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/make_cross_hair_red.h"
#include "level/store_item_controller.h"
#include "platform/engine/world.h"
#include "platform/shooter/player_controller.h"
#include "progress/object_names.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

constexpr float kResultDelay = 1.f;       // seconds from the end of the mission to the result
constexpr float kFirePermitDelay = 0.3f;  // seconds
constexpr int kMedicKitHealthLimit = 80;  // a kit is used only below this shown health
constexpr int kArmourBonusEvery = 6;      // won missions
constexpr int kMedicKitStorePage = 0;     // the item store's pages
constexpr int kAirStrikeStorePage = 1;
constexpr int kAirStrikeBonusLevel = 9;  // its first clear grants the air strikes
constexpr int kAirStrikeBonus = 3;
constexpr int kShareReward = 100;  // coins for each share from the share offer
constexpr Color kTimerWarning{1.f, 0.f, 0.f, 1.f};

void set_text(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text = std::move(text);
}

// The shown health; the label always holds the decimal number written by health_changes.
int parse_int(const std::string& text, int fallback) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "75" gives 75, while "75%" or an empty label gives the
    // fallback.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

void InGameGUI::awake() {
    Mode = HudMode::Playing;
    player_health = 100;
    read_auto_shoot_choice();
    take_radar();
}

void InGameGUI::start() {
    // This copy of the shared mission number is what the coins and the unlock are later worked out
    // from.
    level_no = GameManager::level_no;
    if (ObjectRef items = world().find_with_tag(tags::kStoreItemController))
        store_controller = Ref<store_item_controller>(items->get_component<store_item_controller>());
    manager_script = Ref<GameManager>(object().get_component<GameManager>());
    can_fire = false;
    ads_obj = world().find_with_tag(tags::kAdsObj);
    ensure_int(world().prefs(), keys::kVideoWatched, 0);
    // Zero damage fills the bar, writes 100 as the health and hides the armour label until the
    // first report comes in.
    health_changes(0);
    // The radar is looked up when the interface is created; a scene that brings the HUD canvas
    // to life after this object still gets it here.
    if (!radar_taken) take_radar();
}

// Nothing notifies the HUD of a kill, so it watches the shared counters.
void InGameGUI::update() {
    if (GameManager::soldier_killed != kills_shown || GameManager::head_shot_count != head_shots_shown)
        update_soldier_killed();
    // A rating question held back by an open gift panel is tried again each frame until the panel
    // is closed.
    if (rate_waiting) rate_check_once();
}

void InGameGUI::read_auto_shoot_choice() {
    PrefsStore& prefs = world().prefs();
    MakeCrossHairRed* crosshair = AutoSHootScript.get();
    const bool missing = !prefs.has_key(keys::kAutoShoot);
    // No stored choice counts as on, and is then written down so that later reads find it.
    if (missing || prefs.get_int(keys::kAutoShoot) != 0) {
        if (crosshair) crosshair->IsAutoShootAllowed = true;
        Active = true;
        if (Image* icon = AutoShootImage.get()) icon->sprite = OnAutoShootSprite;
        if (missing) prefs.set_int(keys::kAutoShoot, 1);
    } else {
        if (crosshair) crosshair->IsAutoShootAllowed = false;
        Active = false;
        // With automatic fire off the player needs a button to attack with.
        show_fire_button();
        if (Image* icon = AutoShootImage.get()) icon->sprite = OffAutoShootSprite;
    }
}

void InGameGUI::take_radar() {
    ObjectRef hud = world().find_with_tag(tags::kHudCanvas);
    RadarHandler* handler = hud ? hud->get_component<RadarHandler>() : nullptr;
    // Leaving here keeps radar_taken false, which lets start try once more.
    if (!handler) return;
    radar_taken = true;
    Radar = handler->Radar;
    set_active(Radar, true);
}

void InGameGUI::show_fire_button() {
    set_active(is_knife ? knife_btn : Shoot_btn, true);
}

bool InGameGUI::mission_started() const {
    game_starter* starter = StarterScript.get();
    // A scene without a starter counts as started; otherwise its controls would stay locked.
    return !starter || starter->once_called;
}

bool InGameGUI::store_open() const {
    SceneObject* store = store_panel.get();
    return store && store->active_in_hierarchy();
}

// Play-time controls act while the mission runs: started, not paused, not decided, not behind
// the store. Behind the start panel the clock stands still, and nothing may be spent yet.
bool InGameGUI::play_controls_live() const {
    return mission_started() && Mode == HudMode::Playing && !is_game_ended && !scene_change_started &&
           !store_open();
}

// One use of an item per frame: a double tap must not spend a second one before the HUD has
// heard what the first did.
bool InGameGUI::item_button_ready(int64_t& last_press_frame) {
    if (!play_controls_live()) return false;
    const int64_t frame = world().clock().frame_count();
    if (frame == last_press_frame) return false;
    // Stored just for a press that gets through, and separately for each item, so using a strike
    // does not block a kit in the same frame.
    last_press_frame = frame;
    return true;
}

void InGameGUI::click() const {
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

void InGameGUI::AutoShootButtonPressed() {
    // The mission counts as decided a second before the mode turns to ended, so both are tested.
    if (is_game_ended || Mode == HudMode::Ended || scene_change_started) return;
    PrefsStore& prefs = world().prefs();
    MakeCrossHairRed* crosshair = AutoSHootScript.get();
    // Each branch writes the preference along with the switch, so that read_auto_shoot_choice
    // finds the same choice when the next HUD is created.
    if (Active) {
        if (crosshair) crosshair->IsAutoShootAllowed = false;
        prefs.set_int(keys::kAutoShoot, 0);
        Active = false;
        show_fire_button();
        if (Image* icon = AutoShootImage.get()) icon->sprite = OffAutoShootSprite;
    } else {
        prefs.set_int(keys::kAutoShoot, 1);
        if (crosshair) crosshair->IsAutoShootAllowed = true;
        Active = true;
        set_active(knife_btn, false);
        if (Image* icon = AutoShootImage.get()) icon->sprite = OnAutoShootSprite;
    }
    click();
}

// Brings the attack buttons in line with is_knife, which this method reads but does not change.
void InGameGUI::knife_btn_pressed() {
    if (is_game_ended || Mode == HudMode::Ended || scene_change_started) return;
    if (is_knife) {
        set_active(knife_btn, true);
    } else {
        set_active(knife_btn, false);
        set_active(Shoot_btn, true);
    }
}

// Splits one running damage total into health and armour; it is the total so far, not the latest
// hit. Damage 30 gives 70 health and no armour. Damage -40 gives 140, shown as a full bar, 100
// health and 40 armour.
void InGameGUI::health_changes(int overall_damage) {
    // The player's health runs from none (damage 100) to twice the start (damage -100).
    player_health = 100 - std::clamp(overall_damage, -100, 100);
    if (Image* bar = health_image.get()) bar->fill_amount = std::clamp(player_health / 100.f, 0.f, 1.f);
    shield_value = 0;
    if (player_health >= 101) {
        shield_value = player_health - 100;
        player_health = 100;
    } else if (player_health < 0) {
        player_health = 0;
    }
    // medi_kit_pressed reads this label back as the current health, so it must hold the bare
    // number.
    set_text(health_value_count, std::to_string(player_health));
    if (Text* armour = shield_value_text.get()) {
        armour->text = translated_format(world(), "ARMOUR +{}", shield_value);
        armour->object().set_active(shield_value > 0);
    }
}

// Does no counting down itself: it draws time_remain as it stands, and at zero or below tells the
// manager that the mission is lost.
void InGameGUI::update_time_gui() {
    // A countdown shows no time below zero.
    const float shown = std::max(time_remain, 0.f);
    const long minutes = std::lround(std::floor(shown / 60.f));
    const long seconds = std::lround(std::fmod(shown, 60.f));
    set_text(time_remain_text, fmt::format("{:02}:{:02}", minutes, seconds));
    if (time_remain <= 0.f)
        if (GameManager* manager = manager_script.get()) manager->game_lost_called();
    if (time_remain <= 10.f)
        if (Text* t = time_remain_text.get()) t->color = kTimerWarning;
}

void InGameGUI::paused_btn_pressed() {
    // The store lies over play without changing the mode, so it needs a test of its own.
    if (Mode != HudMode::Playing || scene_change_started || !mission_started() || store_open()) return;
    show_ad_without_date_checker(PauseInterstitial);
    set_active(GamePlayCanvas, false);
    set_active(GamePLayUiCanvas, false);
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->StopAllEnemies();
    set_active(ingame_penel, false);
    set_active(pause_panel, true);
    // Whatever waits on scaled time now stands still. Each way out of the pause has to set the
    // scale back to 1: resume_pressed, calculate_scores when the result overtakes the pause, and
    // begin_scene_change.
    world().clock().set_time_scale(0.f);
    Mode = HudMode::Paused;
    click();
}

void InGameGUI::pause_settings_pressed() {
    // Without a settings panel in the scene the pause panel stays, since hiding it would leave the
    // player nothing to press.
    if (Mode != HudMode::Paused || scene_change_started || !pause_settings_panel.exists()) return;
    set_active(pause_panel, false);
    set_active(pause_settings_panel, true);
    click();
}

void InGameGUI::back_of_pause_settings_pressed() {
    if (Mode != HudMode::Paused || scene_change_started) return;
    set_active(pause_settings_panel, false);
    set_active(pause_panel, true);
    click();
}

void InGameGUI::resume_pressed() {
    if (Mode != HudMode::Paused || scene_change_started) return;
    world().clock().set_time_scale(1.f);
    Mode = HudMode::Playing;
    set_active(pause_panel, false);
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->StartAllEnemies();
    set_active(GamePlayCanvas, true);
    set_active(GamePLayUiCanvas, true);
    // Pausing hid the item buttons' panel; play goes on with them.
    set_active(ingame_penel, true);
    click();
}

void InGameGUI::open_store_from_play(int page) {
    set_active(store_panel, true);
    if (SceneObject* store = store_panel.get()) {
        store->send_message("open_page", page, false);
        // Hands over the panel the store was opened from; buy_button_pressed hands over the fail
        // panel instead.
        store->send_message("set_prev_panel", ingame_penel);
    }
    set_active(ingame_penel, false);
}

void InGameGUI::air_strike_pressed() {
    if (!item_button_ready(last_air_strike_frame)) return;
    store_item_controller* items = store_controller.get();
    // With no strike left, or no item controller in the scene, the press opens the store instead
    // of spending anything.
    if (total_air_strikes >= 1 && items) {
        items->bombard_enemies();
        if (SceneObject* camera = world().main_camera())
            camera->send_message("play_request_air_strike", {}, false);
    } else {
        open_store_from_play(kAirStrikeStorePage);
    }
}

void InGameGUI::medi_kit_pressed() {
    if (!play_controls_live()) return;
    const Text* label = health_value_count.get();
    const int shown_health = label ? parse_int(label->text, player_health) : player_health;
    // At a shown health of 80 or more the press does nothing, not even open the store. This comes
    // before item_button_ready, so a press refused for good health is not noted as this frame's
    // use.
    if (shown_health >= kMedicKitHealthLimit) return;
    if (!item_button_ready(last_medic_kit_frame)) return;
    store_item_controller* items = store_controller.get();
    if (total_medic_packs >= 1 && items) {
        items->use_medic_kit();
    } else {
        open_store_from_play(kMedicKitStorePage);
    }
}

// Takes over the counts held by the item controller. The strike and kit buttons go by these copies
// when they choose between using an item and opening the store, so a stale copy would send the
// player the wrong way.
void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) {
    total_air_strikes = air_strike_value;
    total_medic_packs = medic_pack_value;
    total_shields = shield_count_value;
    set_text(air_strike_count, std::to_string(total_air_strikes));
    set_text(medi_kit_count, std::to_string(total_medic_packs));
}

void InGameGUI::check_for_rockets() {
    PrefsStore& prefs = world().prefs();
    // The stored number can fall here but not rise: 5 saved with 3 remaining stores 3, while 3
    // saved with 5 remaining keeps 3.
    prefs.set_int(keys::kSavedMissiles, std::min(prefs.get_int(keys::kSavedMissiles, 0), rocket_remaining));
}

void InGameGUI::refresh_values() {
    if (store_item_controller* items = store_controller.get()) items->calculate_variable_values();
}

void InGameGUI::start_play() {
    if (scene_change_started) return;
    Scene* scene = world().scenes().active_scene();
    if (!scene) return;
    begin_scene_change();
    // Copied, so that the name passed to the load does not depend on the scene being replaced.
    const std::string name = scene->name();
    world().scenes().load(name);
}

// A coroutine: can_fire turns true after the wait, not at the call.
Routine InGameGUI::permit_to_fire() {
    co_await wait_seconds(kFirePermitDelay);
    can_fire = true;
}

// Differs from show_ad_with_date_checker in the last flag alone. In a scene without an ads object
// both do nothing.
void InGameGUI::show_ad_without_date_checker(INTERSTITIALTYPE type) {
    if (ads_obj.exists()) request_interstitial(world(), ads_obj, type, false);
}

void InGameGUI::show_ad_with_date_checker(INTERSTITIALTYPE type) {
    if (ads_obj.exists()) request_interstitial(world(), ads_obj, type, true);
}

// ---- End of the mission ----

void InGameGUI::game_is_ended(bool status) {
    world().prefs().set_int(keys::kPlayingFirstTime, 0);
    // The first verdict stands: a loss reported in the second between a win and its result changes
    // nothing.
    if (is_game_ended) return;
    is_game_ended = true;
    game_status = status;
    if (status) set_active(mission_won_events, true);
    // Until the second of these calls has run, the next and buy buttons do nothing, as they ask
    // for the ended mode. Both delays are equal so that the panels and the mode arrive together.
    invoke(&InGameGUI::calculate_scores, kResultDelay);
    invoke(&InGameGUI::make_game_end_mode, kResultDelay);
}

// For 10 soldiers at 22 coins, 2 head shots and 1 helicopter, mission 4 pays 220 + 10 + 10 = 240.
// If no later mission is unlocked yet, 5 * 4 + 20 adds another 40.
int InGameGUI::coins_for(const MissionTally& tally, int coins_per_soldier, int level, int levels_unlocked) {
    // Summed wide, so that no tally or mission number can wrap the reward.
    long long coins = 5LL * tally.infantry_units_killed + 1LL * coins_per_soldier * tally.soldier_killed +
                      10LL * tally.heli_destroyed + 5LL * tally.head_shot_count;
    if (level >= levels_unlocked) coins += 5LL * level + 20;
    // A negative sum pays nothing rather than taking coins away, and one too large for an int
    // stops at its limit.
    return saturate_to_int(std::max(coins, 0LL));
}

void InGameGUI::hide_play_panels() {
    set_active(ingame_penel, false);
    set_active(pause_panel, false);
    set_active(pause_settings_panel, false);
    set_active(scrath_panel, false);
}

void InGameGUI::calculate_scores() {
    // The rewards below are added to stored counts, so a second run would pay them again.
    if (scores_calculated) return;
    scores_calculated = true;
    // A pause pressed in the frame in which the result came due is overtaken by the result.
    if (Mode == HudMode::Paused) world().clock().set_time_scale(1.f);

    show_ad_without_date_checker(LevelEndInterstitial);
    if (MakeCrossHairRed* crosshair = AutoSHootScript.get()) crosshair->IsAutoShootAllowed = false;
    set_active(Weapons, false);
    if (game_starter* starter = StarterScript.get()) set_active(starter->FpsPlayer, false);
    set_active(GamePlayCanvas, false);
    set_active(GamePLayUiCanvas, false);

    soldier_killed = GameManager::soldier_killed;
    head_shot_count = GameManager::head_shot_count;
    // This field takes the humvee count, which coins_for pays at 5 coins each.
    infantry_units_killed = GameManager::humvee_destroyed;
    heli_destroyed = GameManager::heli_destroyed;

    PrefsStore& prefs = world().prefs();
    // Drawn once, so all soldiers of a mission are worth the same.
    const int coins_per_soldier = world().random().range(20, 25);
    // The unlocked count is read here before the unlock below raises it; read afterwards, a first
    // clear would look like a replay and lose its extra coins.
    total_coins = coins_for({soldier_killed, head_shot_count, infantry_units_killed, heli_destroyed},
                            coins_per_soldier, level_no, read_count(prefs, counts::kLevelsUnlocked));

    // A lost mission returns from this branch before the coins, the unlock and the gifts are
    // stored.
    if (!game_status) {
        hide_play_panels();
        set_active(level_fail_panel, true);
        if (EnemyWaveSystem* waves = WaveSystem.get()) waves->MakeAllEnemies(false);
        return;
    }

    add_to_count(prefs, counts::kCoins, total_coins);
    const int unlocked = read_count(prefs, counts::kLevelsUnlocked);
    // Winning an earlier mission again unlocks nothing. With 9 unlocked, winning mission 9 grants
    // the 3 air strikes and raises the count, so a later win no longer finds 9 there. The bonus
    // test uses the value read before the raise.
    if (level_no >= unlocked) {
        if (unlocked == kAirStrikeBonusLevel) add_to_count(prefs, counts::kAirStrikes, kAirStrikeBonus);
        add_to_count(prefs, counts::kLevelsUnlocked, 1);
    }
    grant_gift_weapon();
    grant_armour_bonus();

    hide_play_panels();
    set_active(level_success_panel, true);
    set_text(game_end_total_coins, std::to_string(total_coins));
    set_text(game_end_enimies_killed_count, std::to_string(GameManager::soldier_killed.get()));
    // Comes after both grants, because a panel opened by either must hold the question back.
    rate_check_once();
}

void InGameGUI::grant_gift_weapon() {
    const int n = GameManager::level_no;
    PrefsStore& prefs = world().prefs();
    const std::string key = keys::gift_weapon(n);
    // The stored key marks the gift as given, so a replay gives none. The range test has to come
    // before the number is used as an index.
    if (prefs.has_key(key) || n < 0 || n >= static_cast<int>(GiftWeaponPanel.size())) return;
    const ObjectRef& panel = GiftWeaponPanel[static_cast<size_t>(n)];
    // Without a panel the key stays unwritten, so a gift that could not be shown is not used up.
    if (!panel.exists()) return;
    set_active(Radar, false);
    set_active(panel, true);
    prefs.set_int(key, 1);
}

void InGameGUI::grant_armour_bonus() {
    PrefsStore& prefs = world().prefs();
    // Replays count too, since each won mission passes here; a running count of 6, 12 or 18 brings
    // the bonus.
    const int running = add_to_count(prefs, counts::kMissionsWon, 1);
    if (running % kArmourBonusEvery != 0) return;
    set_active(Radar, false);
    set_active(ArmourUpgradedPanel, true);
    const float armour = PlayerController::stored_armour(prefs);
    // The gain is a tenth of the present value, so it compounds: 50 becomes 55, then 60.5, unless
    // the cap is lower.
    prefs.set_float(keys::kPlayerArmour, std::min(armour + armour * 0.1f, PlayerController::kMostArmour));
}

void InGameGUI::rate_check_once() {
    // Missions up to 3 ask nothing, and later ones go through with the check once for each HUD
    // object.
    if (rate_checked || GameManager::level_no <= 3) return;
    // A question over a gift not yet looked at buries the gift: it waits until the gift is closed.
    rate_waiting = reward_panel_showing();
    // rate_checked is still false at this point, which is what lets update come back and ask
    // later.
    if (rate_waiting) return;
    rate_checked = true;
    oprn_rate_check();
}

bool InGameGUI::reward_panel_showing() const {
    auto showing = [](const ObjectRef& panel) {
        const SceneObject* p = panel.get();
        // Tested through the hierarchy, so a panel left active under a hidden parent does not hold
        // the question back.
        return p && p->active_in_hierarchy();
    };
    return showing(ArmourUpgradedPanel) ||
           std::any_of(GiftWeaponPanel.begin(), GiftWeaponPanel.end(), showing);
}

void InGameGUI::oprn_rate_check() {
    // A stored -1 puts the question and 1 goes straight to the rating offer. The 0 that yes_or_no
    // writes for its first answer does neither, so that player is not asked again.
    const int answer = world().prefs().get_int(keys::kYesNoRateUs);
    if (answer == -1) set_active(want_to_rate, true);
    if (answer == 1) check_is_heyzap_avail();
}

void InGameGUI::yes_or_no(int temp) {
    if (temp == 0) {
        set_active(want_to_rate, false);
        world().prefs().set_int(keys::kYesNoRateUs, 0);
        if (rate_us_check* check = world().find_component<rate_us_check>()) check->Do_Rate_Us_Things();
    } else if (temp == 1) {
        set_active(want_to_rate, false);
        world().prefs().set_int(keys::kYesNoRateUs, 1);
        check_is_heyzap_avail();
    }
    click();
}

// While the rating page has not been opened, mission 6 shows the rating panel and mission 7 hides
// both offers. Once it has been opened, both are hidden whatever the mission.
void InGameGUI::check_is_heyzap_avail() {
    const int n = GameManager::level_no;
    const int rated = world().prefs().get_int(keys::kRateUsPressed, 0);
    if (rated == 0 && n == 1) {
        set_active(rate_us_panel, true);
        return;
    }
    if (rated != 0 || n % 3 != 0) {
        set_active(rate_us_panel, false);
        set_active(share_us_panel, false);
        return;
    }
    set_active(rate_us_panel, true);
}

void InGameGUI::rate_us_pressed() {
    // Only a page that really opened counts as rated: a refused link must not end the requests.
    if (open_link(world(), links::rate_us_link.get())) world().prefs().set_int(keys::kRateUsPressed, 1);
    click();
}

void InGameGUI::reward_video_add_coins() {
    // The mission's coins are paid twice at most, however many videos end.
    if (coins_doubled) return;
    coins_doubled = true;
    // After a win calculate_scores has stored this sum once, so storing it again makes the double:
    // 240 more for a mission that paid 240. The shown total is doubled afterwards, since doubling
    // it first would bring the payment to three times the original.
    add_to_count(world().prefs(), counts::kCoins, total_coins);
    set_active(doubled_panel, true);
    total_coins = saturating_add(total_coins, total_coins);
    set_text(double_coins_text, std::to_string(total_coins));
    set_text(game_end_total_coins, std::to_string(total_coins));
}

void InGameGUI::ok_pressed_doubled() {
    set_active(doubled_panel, false);
    click();
}

void InGameGUI::coins_add_pressed() {
    set_active(not_enough_panel, true);
}

void InGameGUI::close_reward_panel() {
    set_active(reward_panel, false);
    if (SceneObject* panel = not_enough_panel.get(); panel && panel->active_self()) panel->set_active(false);
    set_active(store_panel, true);
    click();
    show_values::refresh_all(world());
}

void InGameGUI::share_game() {
    world().prefs().set_int(keys::kShareUsPrompt, 1);
    if (Share* share = world().find_component<Share>()) share->share_game();
    share_add_coins();
    set_active(share_us_panel, false);
    set_active(share_added_coins, true);
    click();
}

void InGameGUI::share_add_coins() {
    add_to_count(world().prefs(), counts::kCoins, kShareReward);
    // The shown total follows the stored coins by the same amount, and stops at the limit of an
    // int instead of wrapping.
    total_coins = saturating_add(total_coins, kShareReward);
    set_text(game_end_total_coins, std::to_string(total_coins));
    click();
}

void InGameGUI::simple_share() {
    if (Share* share = world().find_component<Share>()) share->share_game();
    click();
}

void InGameGUI::share_close_btn() {
    set_active(share_us_panel, false);
    click();
}

void InGameGUI::ok_pressed_share_added_coins() {
    set_active(share_us_panel, false);
    set_active(share_added_coins, false);
    click();
}

void InGameGUI::open_more_games() {
    open_link(world(), links::more_games_link1.get());
}

void InGameGUI::make_game_end_mode() {
    Mode = HudMode::Ended;
}

void InGameGUI::success_effect_completed() {
    // The result may have asked already; rate_checked then turns this call into nothing.
    rate_check_once();
}

// Each button that leaves the scene passes here first. The flag makes further presses do nothing
// while the load runs, and the clock is set going because restart and home can be pressed during a
// pause, when it stands at 0.
void InGameGUI::begin_scene_change() {
    scene_change_started = true;
    world().clock().set_time_scale(1.f);
}

void InGameGUI::next_button_pressed() {
    // A next mission is open just after a win whose result is in; a lost one leaves restart, home
    // and the store.
    if (Mode != HudMode::Ended || !game_status || scene_change_started) return;
    begin_scene_change();
    level_no = saturating_add(level_no, 1);
    // The raised number goes into the shared value, from which the next HUD takes its own copy in
    // start.
    GameManager::level_no = level_no;
    set_active(loading_obj, true);
    GameManager1::make_weapon_selection = true;
    if (SceneObject* loading = loading_obj.get())
        loading->send_message("start_loading", std::string("main_menu"));
    click();
}

// Works in any mode and, unlike next_button_pressed, leaves the shared mission number alone, so
// the HUD that starts afterwards finds the same one.
void InGameGUI::restart_btn_pressed() {
    if (scene_change_started) return;
    begin_scene_change();
    set_active(loading_obj, true);
    if (SceneObject* loading = loading_obj.get()) loading->send_message("start_loading_loaded");
    click();
    world().prefs().set_int(keys::kPlayingFirstTime, 0);
}

void InGameGUI::home_btn_pressed() {
    if (scene_change_started) return;
    begin_scene_change();
    set_active(loading_obj, true);
    if (SceneObject* loading = loading_obj.get())
        loading->send_message("start_loading", std::string("main_menu"));
    click();
    world().prefs().set_int(keys::kPlayingFirstTime, 0);
}

void InGameGUI::buy_button_pressed() {
    // This way into the store is for a lost mission; during play the item buttons use
    // open_store_from_play.
    if (Mode != HudMode::Ended || game_status || scene_change_started) return;
    set_active(store_panel, true);
    if (SceneObject* store = store_panel.get()) store->send_message("set_prev_panel", level_fail_panel);
    set_active(level_fail_panel, false);
    if (SceneObject* camera = world().main_camera()) camera->send_message("play_click_sound", {}, false);
}

void InGameGUI::GiftOkPressed(ObjectRef panel) {
    set_active(panel, false);
    click();
}

void InGameGUI::update_soldier_killed() {
    // Remembering the counts just drawn is what keeps update from writing the labels again each
    // frame.
    kills_shown = GameManager::soldier_killed;
    head_shots_shown = GameManager::head_shot_count;
    set_text(enemies_killed_count, std::to_string(kills_shown));
    set_text(head_shot_count_text, std::to_string(head_shots_shown));
    if (const Text* kills = enemies_killed_count.get()) set_text(game_end_enimies_killed_count, kills->text);
}

bool InGameGUI::receive_message(std::string_view name, const MessageArg& arg) {
    // A method needs an entry here to be reached by name, and renaming an entry cuts off whoever
    // sends the old name. The table is static: it is built at the first message and shared by all
    // instances.
    static const auto table =
        MessageTable<InGameGUI>()
            .on("health_changes", &InGameGUI::health_changes)
            .on("paused_btn_pressed", &InGameGUI::paused_btn_pressed)
            .on("resume_pressed", &InGameGUI::resume_pressed)
            .on("pause_settings_pressed", &InGameGUI::pause_settings_pressed)
            .on("back_of_pause_settings_pressed", &InGameGUI::back_of_pause_settings_pressed)
            .on("air_strike_pressed", &InGameGUI::air_strike_pressed)
            .on("medi_kit_pressed", &InGameGUI::medi_kit_pressed)
            .on("AutoShootButtonPressed", &InGameGUI::AutoShootButtonPressed)
            .on("knife_btn_pressed", &InGameGUI::knife_btn_pressed)
            .on("next_button_pressed", &InGameGUI::next_button_pressed)
            .on("restart_btn_pressed", &InGameGUI::restart_btn_pressed)
            .on("home_btn_pressed", &InGameGUI::home_btn_pressed)
            .on("buy_button_pressed", &InGameGUI::buy_button_pressed)
            .on("game_is_ended", &InGameGUI::game_is_ended)
            .on("refresh_values", &InGameGUI::refresh_values)
            .on("start_play", &InGameGUI::start_play)
            .on("GiftOkPressed", &InGameGUI::GiftOkPressed)
            .on("update_soldier_killed", &InGameGUI::update_soldier_killed)
            .on("success_effect_completed", &InGameGUI::success_effect_completed)
            .on("yes_or_no", &InGameGUI::yes_or_no)
            .on("rate_us_pressed", &InGameGUI::rate_us_pressed)
            .on("share_game", &InGameGUI::share_game)
            .on("simple_share", &InGameGUI::simple_share)
            .on("share_close_btn", &InGameGUI::share_close_btn)
            .on("ok_pressed_share_added_coins", &InGameGUI::ok_pressed_share_added_coins)
            .on("open_more_games", &InGameGUI::open_more_games);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
