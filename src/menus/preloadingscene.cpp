/*
 * Prepares the game at boot. The starting coins are chosen in awake; start then settles the
 * consent question, fills in the preferences and begins loading the main menu with its activation
 * held back. A stored answer leads straight to the ads and the loading panel, while a first launch
 * shows the dialog and waits for yes_consent. The loaded menu takes over when now_start releases
 * it.
 */
#include "menus/preloadingscene.h"

#include "ads/ad_manager.h"
#include "hud/show_values.h"
#include "platform/engine/world.h"
#include "platform/services/ad_sdk.h"
#include "progress/object_names.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

void preloadingscene::awake() {
    default_coins = 10;
    // Must be settled before start, where set_player_prefs uses it as the first coin total: 10
    // normally, 20 or 999999 in a development build.
    if (world().development_build()) default_coins = testing_coins();
}

void preloadingscene::on_enable() {
    PrefsStore& prefs = world().prefs();
    ensure_float(prefs, keys::kMusicValue, 0.5f);
    ensure_float(prefs, keys::kSoundValue, 0.5f);
}

void preloadingscene::start() {
    ads_obj = world().find_with_tag(tags::kAdsObj);
    // The key's presence means the question was answered; a refusal is stored as 0, so it is not
    // asked again.
    if (world().prefs().has_key(keys::kPlayerConsent)) {
        forward_consent(world().prefs().get_int(keys::kPlayerConsent) == 1);
        if (auto* d = dialog.get()) d->set_active(false);
        consent_taken();
    } else if (auto* d = dialog.get()) {
        d->set_active(true);
    }
    set_player_prefs();
    asyncOperation = world().scenes().load_async("main_menu");
    if (asyncOperation) asyncOperation->set_allow_scene_activation(false);
}

// The SDK keeps no record between launches: the stored answer reaches it at every launch,
// before any ad is asked for. Without an answer it gets none and stays with general ads.
void preloadingscene::forward_consent(bool given) {
    if (auto* sdk = world().service<AdSdk>()) sdk->set_metadata("gdpr", "consent", given ? "true" : "false");
}

void preloadingscene::yes_consent(bool temp) {
    // The answer has to reach the SDK before consent_taken initialises the ads.
    forward_consent(temp);
    world().prefs().set_int(keys::kPlayerConsent, temp ? 1 : 0);
    if (auto* d = dialog.get()) d->set_active(false);
    consent_taken();
}

void preloadingscene::consent_taken() {
    // Without an ads object or its manager the ads are skipped, but loading still goes on.
    if (auto* ads = ads_obj.get())
        if (auto* manager = ads->get_component<AdManager>()) manager->InitializeAds();
    start_loading();
}

void preloadingscene::start_loading() {
    if (auto* panel = loading_panel.get()) panel->set_active(true);
}

void preloadingscene::now_start() {
    if (asyncOperation) asyncOperation->set_allow_scene_activation(true);
}

void preloadingscene::set_player_prefs() {
    PrefsStore& prefs = world().prefs();
    for (int level = 1; level <= 5; ++level) ensure_int(prefs, keys::level_fail_count(level), 1);
    ensure_string(prefs, keys::kStarsValue1, keys::kEmptyStars);
    ensure_string(prefs, keys::kStarsValue2, keys::kEmptyStars);
    ensure_string(prefs, keys::kStarsValue3, keys::kEmptyStars);
    ensure_int(prefs, keys::kTutorial, 0);
    // Set outright rather than only when missing, so weapon 1 is unlocked again at every launch.
    prefs.set_int(keys::weapons_unlocked(1), 1);
    ensure_int(prefs, keys::kAdmobAdCount, 1);
    ensure_int(prefs, keys::kVidoraAdCount, 1);
    ensure_int(prefs, keys::kHomeAdCount, 1);
    ensure_int(prefs, keys::kRewardAdCount, 1);
    ensure_int(prefs, keys::kLevelStartCount, 1);
    ensure_int(prefs, keys::kConsent, -1);
    ensure_string(prefs, keys::kWhichCountry, "");
    ensure_float(prefs, keys::kFakeLoadingTimeFactor, 6.f);
    // Counts only while no total is stored; a returning player keeps the coins already there.
    ensure_int(prefs, keys::kTotalCoins, default_coins);
    ensure_float(prefs, keys::kLevelEndTotalFps, 60.f);
    ensure_int(prefs, keys::kAirStrikeCount, 2);
    ensure_int(prefs, keys::kMedicPackCount, 3);
    ensure_int(prefs, keys::kYesNoRateUs, can_show_direct_rate_us ? 1 : -1);
    ensure_float(prefs, keys::kMusicValue, 0.5f);
    ensure_float(prefs, keys::kSoundValue, 0.5f);
    ensure_int(prefs, keys::kGrenadeCount, 2);
    ensure_int(prefs, keys::kTut, 0);
    ensure_int(prefs, keys::kRateUsPressed, 0);
    ensure_float(prefs, keys::kSenValue, 0.5f);
    // Comes last, so that the displays pick up the values just filled in.
    show_values::refresh_all(world());
}

void preloadingscene::MakeTestingModeEnable() {
    // Changes the default alone: it reaches the coins through a later set_player_prefs, and only
    // if no total is stored yet.
    default_coins = testing_coins();
}

bool preloadingscene::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<preloadingscene>()
                                  .on("yes_consent", &preloadingscene::yes_consent)
                                  .on("consent_taken", &preloadingscene::consent_taken)
                                  .on("start_loading", &preloadingscene::start_loading)
                                  .on("now_start", &preloadingscene::now_start)
                                  .on("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
