/*
 * Rewires the button at each showing and opens one of two links by the stored answer, where 0
 * means declined. The click reads the answer again, so it follows a change made since the last
 * refresh.
 */
#include "hud/rate_us_check.h"

#include "ads/links.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

void rate_us_check::on_enable() {
    // The first showing is left to start, so the setup does not run twice.
    if (started) Do_Rate_Us_Things();
}

void rate_us_check::start() {
    started = true;
    Do_Rate_Us_Things();
}

void rate_us_check::Do_Rate_Us_Things() {
    const int answer = world().prefs().get_int(keys::kYesNoRateUs);
    if (Button* button = object().get_component<Button>()) {
        // One action however often this refreshes.
        button->on_click.remove_all_listeners();
        // The listener holds a Ref instead of this, and does nothing once the Ref comes up empty.
        Ref<rate_us_check> self(this);
        button->on_click.add_listener([self] {
            if (rate_us_check* check = self.get()) check->call_listner();
        });
    }
    if (answer == 0)
        if (Image* image = icon.get()) image->sprite = more_Games;
}

void rate_us_check::call_listner() {
    const bool declined = world().prefs().get_int(keys::kYesNoRateUs) == 0;
    open_link(world(), declined ? links::more_games_link.get() : links::rate_us_link.get());
}

}  // namespace holdout
