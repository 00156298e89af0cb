/*
 * Loads a scene in the background and decides when it may take over. A message or direct call
 * starts the load_scene routine, which polls the load once a frame, draws its progress and holds a
 * ready load for kHoldFrames before allowing activation. Enabling clears loaded, the flag that
 * ends the polling loop, and hides the objects in objs.
 */
#include "menus/loading_text.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {

void loading_text::start() {
    ads_obj = world().find_with_tag(tags::kAdsObj);
}

void loading_text::on_enable() {
    // Left true, this would end the loop in load_scene before its first pass.
    loaded = false;
    for (ObjectRef& o : objs)
        if (auto* obj = o.get()) obj->set_active(false);
}

void loading_text::start_loading(std::string scene_name) {
    start_routine(load_scene(std::move(scene_name)));
}

void loading_text::start_loading_loaded() {
    // Loads the active scene afresh by its own name.
    if (Scene* active = world().scenes().active_scene()) start_loading(active->name());
}

void loading_text::Hide_Banner() {
    if (auto* ads = ads_obj.get())
        if (auto* manager = ads->get_component<AdManager>()) manager->HideBanner();
}

Routine loading_text::load_scene(std::string scene_name) {
    co_await next_frame();
    auto load = world().scenes().load_async(scene_name);
    if (!load) co_return;
    // With activation held back the load waits at 0.9, which the loop below takes as ready.
    load->set_allow_scene_activation(false);
    while (!load->is_done() && !loaded) {
        float p = load->progress();
        if (p == 0.75f) {
            // The banner's own checking is switched off by its handler on this object, if any.
            object().send_message("StopBannerCheck", {}, false);
            Hide_Banner();
        }
        if (p != 0.9f) {
            show_progress(p);
        } else if (counter < kHoldFrames) {
            if (auto* bar = loading_bar.get()) bar->fill_amount = 0.98f;
            ++counter;
            if (auto* t = percentage_loaded.get()) t->text = "99%";
        } else {
            // The new scene is let in here, after 15 frames at "99%"; the flag ends the loop once
            // the next frame has passed.
            loaded = true;
            if (auto* bar = loading_bar.get()) bar->fill_amount = 1.f;
            load->set_allow_scene_activation(true);
        }
        co_await next_frame();
    }
}

void loading_text::show_progress(float p) {
    if (auto* bar = loading_bar.get()) bar->fill_amount = p;
    // Progress is scaled so that 0.9 reads as 100%: 0.45 shows "50%", while the bar above takes
    // the plain 0.45. The clamp keeps the text from 0 to 100.
    int percent = static_cast<int>(std::clamp(p / 0.9f, 0.f, 1.f) * 100.f);
    if (auto* t = percentage_loaded.get()) t->text = std::to_string(percent) + "%";
}

bool loading_text::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<loading_text>()
                                  .on("start_loading", &loading_text::start_loading)
                                  .on("start_loading_loaded", &loading_text::start_loading_loaded)
                                  .on("Hide_Banner", &loading_text::Hide_Banner);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
