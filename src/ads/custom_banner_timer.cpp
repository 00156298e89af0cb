#include "ads/custom_banner_timer.h"

#include <spdlog/spdlog.h>

#include "ads/ad_manager.h"
#include "ads/links.h"
#include "ads/server_calling.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {
namespace {

// Draws of a game before the strip gives up on finding one that is not this game's own.
constexpr int kGameDraws = 64;

}  // namespace

void custom_banner_timer::awake() {
    object().set_tag("custom_banner_timer");
    ads_obj = world().find_with_tag(tags::kAdsObj);
}

void custom_banner_timer::on_enable() {
    read_built_in_games(world(), MyTextFile, MyIcons, store_page_prefix, true, game_images, game_names,
                        games_links);
    server_script = find_promotion_catalogue(world());
    subscription_ = AdManager::On_Show_Custom_Banner.subscribe([this] { on_btn_banner(); });
    if (Get_Data_From_Server* catalogue = server_script.get())
        overlay_downloaded_games(*catalogue, game_images, game_names, games_links);
    if (CanShowCustomBanner) on_btn_banner();
}

void custom_banner_timer::on_disable() {
    Called = false;
    AdManager::On_Show_Custom_Banner.unsubscribe(subscription_);
}

void custom_banner_timer::start() {
    if (network_reachable(world())) {
        // The scene's first frame is drawn before any late update: the panel that its starts
        // switched to decides already where the strip stands, or whether it shows.
        follow_current_panel();
        return;
    }
    Called = false;
    stop_all_routines();
    disable_all();
}

const BannerSpot* custom_banner_timer::current_spot() const {
    for (const BannerSpot& spot : spots)
        if (const SceneObject* panel = spot.panel.get(); panel && panel->active_in_hierarchy()) return &spot;
    return nullptr;
}

bool custom_banner_timer::has_room() const {
    const BannerSpot* spot = current_spot();
    return !spot || spot->has_room;
}

// After the frame's panels have switched.
void custom_banner_timer::late_update() {
    follow_current_panel();
}

// The strip follows whichever panel shows now, and while the banner is on it comes back as soon
// as that panel has room for it.
void custom_banner_timer::follow_current_panel() {
    place_strip();
    SceneObject* strip = banner_obj.get();
    if (!strip || !Called) return;
    if (strip->active_self() != has_room()) strip->set_active(has_room());
}

void custom_banner_timer::place_strip() {
    SceneObject* strip = banner_obj.get();
    auto* rect = strip ? strip->get_component<RectTransform>() : nullptr;
    if (!rect) return;
    if (!home_) home_ = BannerSpot{ObjectRef(), true, rect->anchor_min, rect->anchored_position};
    const BannerSpot* spot = current_spot();
    const BannerSpot& place = spot ? *spot : *home_;
    rect->place(place.anchor, place.position, rect->size_delta);
}

void custom_banner_timer::on_btn_banner() {
    if (network_reachable(world()) && CanShowCustomBanner) {
        if (Called) return;
        Called = true;
        stop_all_routines();
        // A banner raised while its object is inactive waits for its activation.
        if (is_running()) start_routine(rotate());
        return;
    }
    Called = false;
    stop_all_routines();
    disable_all();
}

void custom_banner_timer::close_btn_banner() {
    Called = false;
    stop_all_routines();
    disable_all();
}

void custom_banner_timer::disable_all() {
    if (SceneObject* banner = banner_obj.get()) {
        banner->set_active(false);
        return;
    }
    if (world().development_build()) spdlog::error("Banner obj not assigned");
}

void custom_banner_timer::open_link() {
    if (rand > 0 && rand < static_cast<int>(games_links.size()))
        holdout::open_link(world(), games_links[rand]);
}

bool custom_banner_timer::show_another_game() {
    const int games = std::min<int>(kPromotedGames + 1, static_cast<int>(games_links.size()));
    if (games < 2) return false;
    int drawn = 0;
    for (int draw = 0; draw < kGameDraws; ++draw) {
        drawn = world().random().range(1, games);
        if (games_links[drawn] != own_store_link) break;
    }
    if (games_links[drawn] == own_store_link) return false;
    rand = drawn;
    if (rand < static_cast<int>(game_images.size()) && !game_images[rand].empty()) {
        if (Image* shown = icon.get()) shown->sprite = game_images[rand];
        if (Text* name = game_name.get(); name && rand < static_cast<int>(game_names.size()))
            name->text = drawable_name(game_names[rand]);
    }
    return true;
}

Routine custom_banner_timer::rotate() {
    while (true) {
        if (SceneObject* banner = banner_obj.get()) {
            place_strip();
            banner->set_active(has_room());
            if (!show_another_game()) {
                // Nothing but this game's own page: no banner rather than an advert for itself.
                Called = false;
                disable_all();
                co_return;
            }
        } else if (world().development_build()) {
            spdlog::error("Banner obj not assigned");
        }
        co_await wait_seconds(kBannerRotationSeconds);
    }
}

}  // namespace holdout
