#include "hud/mission_briefing.h"

#include <fmt/format.h>

#include "level/enemy_wave_system.h"

namespace holdout {

void MissionBriefing::start() {
    const EnemyWaveSystem* waves = WaveSystem.get();
    if (!waves) return;
    const int wave_count = waves->waves_in_level();
    const std::string waves_said = wave_count == 1 ? "one wave" : fmt::format("{} waves", wave_count);
    if (Text* t = objective_text.get())
        t->text = fmt::format("Hold the compound against {} of soldiers.", waves_said);
    if (Text* t = enemies_text.get()) t->text = fmt::format("Enemies expected: {}", waves->enemies_to_come());
}

}  // namespace holdout
