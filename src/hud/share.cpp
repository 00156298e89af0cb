/*
 * Shares an invitation through the world's share service and tells the player what became of it.
 * The outcome picks a translated line for the notice, which is shown and then hidden by a timed
 * call. The share can also be triggered by the "share_game" message.
 */
#include "hud/share.h"
#include "audio_language/translated_text.h"

#include <spdlog/spdlog.h>

#include "ads/links.h"
#include "platform/engine/world.h"
#include "platform/services/share_service.h"

namespace holdout {

std::string Share::invitation() {
    return "Try this game as a challenge " + links::rate_us_link.get();
}

void Share::share_game() {
    spdlog::info("share call start");
    const ShareService::Shared shared{title, "Real awesome game", invitation()};
    // Stands in when the world has no share service, so there is still an outcome to report.
    const ShareService fallback;
    const ShareService* service = world().service<ShareService>();
    const ShareService::Outcome outcome = (service ? service : &fallback)->share(shared);
    spdlog::info("share call end");
    Text* line = notice.get();
    // The notice is optional; the share itself is already done by now.
    if (!line) return;
    switch (outcome) {
        case ShareService::Outcome::Copied:
            line->text = translated(world(), "The invitation is on your clipboard: paste it to a friend.");
            break;
        case ShareService::Outcome::Logged:
            line->text = translated(world(), "The invitation is ready to share.");
            break;
        case ShareService::Outcome::Failed:
            line->text = translated(world(), "The invitation could not be copied.");
            break;
    }
    line->object().set_active(true);
    // Drops the hide left from an earlier share. With a 4 second notice and shares at 0 and 3
    // seconds, the old call would hide the second notice at 4 instead of 7.
    cancel_invoke(&Share::hide_notice);
    invoke(&Share::hide_notice, notice_seconds);
}

void Share::hide_notice() {
    if (Text* line = notice.get()) line->object().set_active(false);
}

bool Share::receive_message(std::string_view name, const MessageArg& arg) {
    // Built on the first message and shared by all instances; the instance is passed at dispatch.
    static const auto table = MessageTable<Share>().on("share_game", &Share::share_game);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
