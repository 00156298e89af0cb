/*
 * Logs the whole share first, then passes only its text to the clipboard function, if one is set,
 * and reports how that went.
 */
#include "platform/services/share_service.h"

#include <spdlog/spdlog.h>

namespace holdout {

ShareService::Outcome ShareService::share(const Shared& shared) const {
    spdlog::info("Sharing \"{}\" ({}): {}", shared.title, shared.subject, shared.text);
    if (!clipboard_) return Outcome::Logged;
    if (clipboard_(shared.text)) return Outcome::Copied;
    spdlog::warn("The share text could not be put on the clipboard");
    return Outcome::Failed;
}

}  // namespace holdout
