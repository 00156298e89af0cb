/*
 * Formats a mission's result as one line, and rounds its seconds to match.
 */
#include "app/mission_result.h"

#include <fmt/format.h>

#include <cmath>

namespace holdout {

std::string mission_line(const MissionResult& r) {
    return fmt::format(
        "level {}: {}, kills {}, coins {}, {:.1f} s, health {}, damage {}, med kits {}, air strikes {} ({})",
        r.level, r.won ? "won" : "lost", r.kills, r.coins, r.seconds, r.health, r.damage, r.med_kits,
        r.air_strikes, r.bot);
}

MissionResult as_printed(MissionResult result) {
    // Goes through the format mission_line uses: 12.34 becomes "12.3", then 12.3.
    result.seconds = std::stod(fmt::format("{:.1f}", result.seconds));
    return result;
}

}  // namespace holdout
