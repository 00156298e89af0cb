/*
 * Finds the promotion catalogue through the tagged ad object and, when the scene starts, resumes
 * its downloads at the first step still missing.
 */
#include "ads/server_calling.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {

Ref<Get_Data_From_Server> find_promotion_catalogue(const World& world) {
    ObjectRef ads_obj = world.find_with_tag(tags::kAdsObj);
    if (SceneObject* ads = ads_obj.get())
        if (auto* catalogue = ads->get_component<Get_Data_From_Server>()) return *catalogue;
    return nullptr;
}

void ServerCalling::awake() {
    find_catalogue();
}

void ServerCalling::on_enable() {
    find_catalogue();
}

void ServerCalling::find_catalogue() {
    server_script = find_promotion_catalogue(world());
}

void ServerCalling::start() {
    Get_Data_From_Server* catalogue = server_script.get();
    if (!catalogue) return;
    // While the links are missing, only their download starts, and the icon and picture checks are
    // skipped in this pass.
    if (!catalogue->LinksGot) {
        start_routine(catalogue->DownloadNativeGameID());
        return;
    }
    // The two checks are independent, so both downloads can start together; a picture counter of 0
    // or 1 still starts one, 2 does not.
    if (!catalogue->NativeIconGot) start_routine(catalogue->CallToDownloadNativeIcons());
    if (Get_Data_From_Server::inst_counter <= 1) start_routine(catalogue->DownloadInstImage());
}

}  // namespace holdout
