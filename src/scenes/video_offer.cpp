/*
 * Puts a reward_video_interface on a new button and lets a tap call its double_coins_pressed.
 */
#include "scenes/video_offer.h"

#include "platform/engine/ui/button.h"

namespace holdout {

reward_video_interface& video_offer(SceneObject& parent, const std::string& name, const std::string& caption,
                                    Vec2 anchor_point, Vec2 position, Vec2 size) {
    Button& offer = ui::button(parent, name, caption, anchor_point, position, size, [] {});
    offer.on_click.remove_all_listeners();
    reward_video_interface& video = offer.object().add_component<reward_video_interface>();
    // Wired last, since the component needs the finished button's object to live on.
    offer.on_click.add_listener(ui::call(video, &reward_video_interface::double_coins_pressed));
    return video;
}

}  // namespace holdout
