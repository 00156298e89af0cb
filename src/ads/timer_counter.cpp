/*
 * Recomputes the time left from a fixed end on the unscaled clock, so uneven frames add no drift,
 * and mirrors it in a bar and a number.
 */
#include "ads/timer_counter.h"

#include <cmath>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"

namespace holdout {

void timer_counter::on_enable() {
    // The length must be saved here, because update() overwrites total_time with the time left;
    // the disable and destroy handlers put it back for the next activation.
    max_time = total_time;
    init_time = static_cast<float>(world().clock().unscaled_time());
    end_time = init_time + total_time;
    if (auto* image = object().get_component<Image>()) filling_image = *image;
    if (!object().get_component<Button>()) object().add_component<Button>();
}

void timer_counter::update() {
    // This tests the value from the previous update, so the final state is set on the bar and text
    // before the object hides.
    if (total_time <= 0.f) {
        object().set_active(false);
        total_time = max_time;
        return;
    }
    total_time = end_time - static_cast<float>(world().clock().unscaled_time());
    fill_the_bar();
    if (Text* text = counter_text.get())
        text->text = std::to_string(std::lround(std::fmod(std::max(total_time, 0.f), 60.f)));
}

void timer_counter::on_disable() {
    total_time = max_time;
}

void timer_counter::on_destroy() {
    total_time = max_time;
}

void timer_counter::fill_the_bar() {
    // A zero length gives an empty bar instead of a division by zero; 2 s left of 5 fills 0.4.
    if (Image* image = filling_image.get()) image->fill_amount = max_time > 0.f ? total_time / max_time : 0.f;
}

}  // namespace holdout
