/*
 * Shows one promotion picture over the game and puts the right banner back when it closes.
 * Pictures and links are paired by index: start lays complete downloaded pairs over the built-in
 * ones, and showing draws an index and copies that pair to the visible image and SelectedLink. The
 * static custom_ins_started is shared by the whole run, so each way of closing or leaving has to
 * clear it. awake must look up ads_obj before its first close, because hiding the banner goes
 * through that object.
 */
#include "ads/custom_interstitial.h"

#include "ads/ad_manager.h"
#include "ads/links.h"
#include "ads/server_calling.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {
namespace {

// Draws of a picture before giving up on finding one that is not this game's own.
constexpr int kEntryDraws = 32;

}  // namespace

void Custom_Interstitial::awake() {
    ads_obj = world().find_with_tag(tags::kAdsObj);
    custom_ins_started = false;
    close_btn();
}

void Custom_Interstitial::on_enable() {
    server_obj = find_promotion_catalogue(world());
    subscription_ = AdManager::On_Show_Custom_Interstitial.subscribe([this] { Show_Custom_Interstitial(); });
    if (!network_reachable(world())) close_btn();
}

void Custom_Interstitial::on_disable() {
    AdManager::On_Show_Custom_Interstitial.unsubscribe(subscription_);
    // A picture that leaves with its scene must not hold the next scene's panels still.
    if (shown()) custom_ins_started = false;
}

void Custom_Interstitial::on_destroy() {
    if (shown()) custom_ins_started = false;
}

// Downloaded pairs are copied once, here; a picture that arrives later does not reach this
// instance's lists.
void Custom_Interstitial::start() {
    server_obj = find_promotion_catalogue(world());
    if (Get_Data_From_Server* catalogue = server_obj.get()) {
        for (size_t k = 1; k < catalogue->Selected_Inst_images.size(); ++k) {
            // A picture without its link, or a link without its picture, leaves the built-in pair
            // whole.
            if (catalogue->Selected_Inst_images[k].empty() || catalogue->Selected_inst_links[k].empty())
                continue;
            if (k >= inst_images.size()) inst_images.resize(k + 1);
            if (k >= links.size()) links.resize(k + 1);
            inst_images[k] = catalogue->Selected_Inst_images[k];
            links[k] = catalogue->Selected_inst_links[k];
        }
    }
    std::vector<ObjectRef> all = panels();
    bool all_set = std::all_of(all.begin(), all.end(), [](const ObjectRef& p) { return p.exists(); });
    // IsInGame needs all six panels assigned and one of them active at this moment; it is not
    // worked out again later.
    IsInGame = all_set && std::any_of(all.begin(), all.end(),
                                      [](const ObjectRef& p) { return p->active_in_hierarchy(); });
}

std::vector<ObjectRef> Custom_Interstitial::panels() const {
    return {LevelStartPanel, PausePanel, VictoryPanel, FailPanel, SettingsPanel, RateUsPanel};
}

bool Custom_Interstitial::shown() const {
    RawImage* picture = inst_bg.get();
    return picture && picture->object().active_self();
}

bool Custom_Interstitial::entry_present(int a) const {
    return a < static_cast<int>(inst_images.size()) && a < static_cast<int>(links.size()) &&
           !inst_images[a].empty() && !links[a].empty();
}

// Only the game's own link causes a redraw. An index past the end of links is returned too, so the
// caller still has to ask entry_present.
std::optional<int> Custom_Interstitial::draw_entry() {
    auto own = [&](int a) { return a < static_cast<int>(links.size()) && links[a] == own_store_link; };
    for (int draw = 0; draw < kEntryDraws; ++draw) {
        int a = world().random().range(1, kPromotionPictures + 1);
        if (!own(a)) return a;
    }
    return std::nullopt;
}

void Custom_Interstitial::Show_Custom_Interstitial() {
    if (!network_reachable(world())) {
        close_btn();
        return;
    }
    std::optional<int> a = draw_entry();
    if (!a) return;
    // When the drawn entry is incomplete, the image and SelectedLink both keep their earlier
    // values, so the picture and its link still change together.
    if (entry_present(*a)) {
        if (RawImage* picture = inst_bg.get()) picture->texture = inst_images[*a];
        SelectedLink = links[*a];
    }
    // Without a picture of its own there is nothing to show: no blank screen with an empty link.
    RawImage* picture = inst_bg.get();
    if (!picture || picture->texture.empty() || SelectedLink.empty()) return;
    if (SceneObject* timer = TimerImageObj.get()) timer->set_active(true);
    custom_ins_started = true;
    Hide_Banner();
    picture->object().set_active(true);
}

void Custom_Interstitial::open_game() {
    open_link(world(), SelectedLink);
    UI_Close_btn();
}

void Custom_Interstitial::open_privacy() {
    open_link(world(), privacy_page);
    UI_Close_btn();
}

void Custom_Interstitial::UI_Close_btn() {
    custom_ins_started = false;
    close_btn();
}

// Runs also when no picture is up, as in awake or offline, and then still settles the banner.
void Custom_Interstitial::close_btn() {
    // Must come before the picture is switched off: shown() reads that same active state and would
    // be false afterwards.
    if (shown()) custom_ins_started = false;
    if (RawImage* picture = inst_bg.get()) picture->object().set_active(false);
    if (!IsInGame) {
        Hide_Banner();
        return;
    }
    // The first active panel alone gets the message. With PausePanel and SettingsPanel both
    // active, PausePanel restores its banner.
    for (const ObjectRef& panel : panels()) {
        if (panel.exists() && panel->active_in_hierarchy()) {
            panel->send_message(kRestorePanelBanner, {}, false);
            return;
        }
    }
    Hide_Banner();
}

bool Custom_Interstitial::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<Custom_Interstitial>()
            .on("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial)
            .on("UI_Close_btn", &Custom_Interstitial::UI_Close_btn);
    return table.dispatch(*this, name, arg);
}

void Custom_Interstitial::Hide_Banner() {
    if (SceneObject* ads = ads_obj.get())
        if (auto* manager = ads->get_component<AdManager>()) manager->HideBanner();
}

}  // namespace holdout
