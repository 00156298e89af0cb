/*
 * Fills the panel's two texts once from the wave system's counts; without a wave system both keep
 * the text they had.
 */
#include "hud/mission_briefing.h"
#include "audio_language/translated_text.h"

#include <fmt/format.h>

#include "level/enemy_wave_system.h"

namespace holdout {

void MissionBriefing::start() {
    const EnemyWaveSystem* waves = WaveSystem.get();
    if (!waves) return;
    const int wave_count = waves->waves_in_level();
    // One wave has its own sentence without a placeholder; 3 waves, or 0, take the plural one.
    const char* objective = wave_count == 1 ? "Hold the compound against one wave of soldiers."
                                            : "Hold the compound against {} waves of soldiers.";
    if (Text* t = objective_text.get()) t->text = translated_format(world(), objective, wave_count);
    if (Text* t = enemies_text.get())
        t->text = translated_format(world(), "Enemies expected: {}", waves->enemies_to_come());
}

}  // namespace holdout
