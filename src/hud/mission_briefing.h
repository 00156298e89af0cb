#pragma once
// The start panel's briefing: how many waves and soldiers this play of the mission brings,
// read from the wave system once the first wave (or the tutorial soldier) stands.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class EnemyWaveSystem;

class MissionBriefing final : public Component {
  public:
    Ref<EnemyWaveSystem> WaveSystem;
    Ref<Text> objective_text;
    Ref<Text> enemies_text;

    // After every creation step of the scene: the starter has spawned what comes first.
    void start() override;
};

}  // namespace holdout
