/*
 * Assembles the long-lived object that carries the ad components and copies the ad, promotion and
 * link settings into them. Kept objects are searched by name first, so a second call hands back
 * the existing object and reads nothing from its `config`.
 */
#include "scenes/ads_object.h"

#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/get_data_from_server.h"
#include "ads/read_date.h"
#include "ads/vidora_ads.h"
#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "scenes/game_scenes.h"

namespace holdout {

namespace {

constexpr const char* kAdsObjectName = "ads_obj";

}  // namespace

SceneObject& build_ads_object(Scene& scene, const GameConfig& config) {
    if (SceneObject* kept = scene.world().scenes().persistent_scene().find(kAdsObjectName)) return *kept;
    SceneObject& ads = scene.create_object(kAdsObjectName);
    ads.set_tag(std::string(tags::kAdsObj));
    AdManager& manager = ads.add_component<AdManager>();
    // A callable rather than a stored number, so the level is read anew at each call.
    manager.current_level = [] { return GameManager::level_no.get(); };
    manager.MainMenuInitPriority = config.ads.main_menu_priority;
    manager.LevelLoadInitPriority = config.ads.level_load_priority;
    manager.LevelEndInitPriority = config.ads.level_end_priority;
    manager.PauseInitPriority = config.ads.pause_priority;
    ads.add_component<VidoraAds>().GameId = config.ads.game_id;
    ads.add_component<read_date>();
    ads.add_component<Ads_Count_Analytics>();
    auto& catalogue = ads.add_component<Get_Data_From_Server>();
    catalogue.MyWebLink = config.promotion.base_url;
    catalogue.account_is = static_cast<account>(config.promotion.account);
    catalogue.own_package_id = config.links.app_package;
    catalogue.store_page_prefix = config.links.store_page_prefix;
    add_links(ads, config.links);
    // The search at the top looks only among persistent objects, so finding this one again in a
    // later scene depends on this call.
    ads.dont_destroy_on_load();
    return ads;
}

}  // namespace holdout
