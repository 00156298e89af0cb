/*
 * Matches a shown ad's network name to a table row, which gives the stored counter's key and the
 * suffix of the event name. The event name begins with the catalogue's account_name_is, so
 * Push_Ad_Data needs the catalogue that find_server_script looks up. A name without a row changes
 * no count.
 */
#include "ads/ads_count_analytics.h"

#include <array>
#include <string_view>

#include "platform/engine/world.h"
#include "platform/services/analytics.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

struct AdNetwork {
    std::string_view network;
    std::string_view count_key;
    std::string_view suffix;
};

constexpr std::array kNetworks{
    AdNetwork{"admob", keys::kAdmobAdCount, "_For_Admob"},
    AdNetwork{"vidora", keys::kVidoraAdCount, "_For_Vidora"},
    AdNetwork{"home", keys::kHomeAdCount, "_For_Home"},
    AdNetwork{"reward", keys::kRewardAdCount, "_For_Reward"},
};

}  // namespace

Ref<Get_Data_From_Server> find_server_script(World& world) {
    SceneObject* ads = world.find_with_tag(tags::kAdsObj).get();
    return ads ? Ref<Get_Data_From_Server>(ads->get_component<Get_Data_From_Server>()) : nullptr;
}

void Ads_Count_Analytics::Push_Ad_Data(const std::string& network) {
    if (!server_script) server_script = find_server_script(world());
    for (const AdNetwork& n : kNetworks) {
        if (n.network != network) continue;
        // Without a catalogue the ad is neither reported nor counted; without an analytics service
        // it is still counted.
        if (!server_script) return;
        PrefsStore& prefs = world().prefs();
        // The event carries the number stored before this ad: with 4 stored it sends 4, and then 5
        // is saved.
        const int count = prefs.get_int(n.count_key);
        if (auto* analytics = world().service<Analytics>())
            analytics->custom_event(server_script->account_name_is + std::string(n.suffix),
                                    {{"_Ad_count", count}});
        prefs.set_int(n.count_key, count + 1);
        return;
    }
}

}  // namespace holdout
