#pragma once
// The waves of a mission: picks spawn points in a band around the player, spawns one wave at
// a time, counts the dead, starts the next wave (with the horn) and declares the mission won
// after the last.

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

class game_starter;
class GameManager;
class EnemyAI;

struct Waves {
    int NumOfEnemiesInWave = 0;
};

struct LEVELS {
    std::vector<Waves> NumOfWaves;  // the waves of one mission in play order
};

// How many enemies a wave of `wave_size` brings: a wave of zero still spawns one, since only a
// death ends a wave and an empty wave would never end.
constexpr int enemies_spawned_for(int wave_size) {
    return std::max(wave_size, 1);
}

// Entry `level` of a per-mission table. A mission past the end of the table plays its last
// entry, so that a table shorter than the mission list never reads outside itself; nullptr
// only for an empty table.
template <typename T>
const T* level_entry(const std::vector<T>& table, int level) {
    if (table.empty()) return nullptr;
    size_t index = static_cast<size_t>(std::max(level, 0));
    return &table[std::min(index, table.size() - 1)];
}

class EnemyWaveSystem final : public Component, public EnemyDeathListener {
  public:
    std::vector<ObjectTemplate> EnemyToSpawn;
    int TotalEnemiesSpawned = 0;
    Ref<game_starter> StarterScript;
    Ref<GameManager> GameManagerScript;
    std::vector<int> EnemiesInThisLevel;  // indexed by mission number
    std::vector<ObjectRef> SlectedPoints;
    std::vector<float> MinDistEnemiesFromPlayer;  // indexed by mission number; world units
    std::vector<float> MaxDistEnemiesFromPlayer;  // indexed by mission number; 0 = no limit
    std::vector<ObjectRef> FilteredPoints;
    std::vector<ObjectRef> EnemySpawned;
    ObjectRef FirstLevelPos;
    std::vector<LEVELS> MyLevels;  // indexed by mission number
    int WaveSpawned = 0;
    ObjectRef Player;

    void CheckDistanceAndSpawnEnemyNew(ObjectRef PrPlayerSpawnedPoint);
    void SpawnEnemyForFirstLevel();
    void EnemyDiedNew() override;
    void MakeEneiesAllowAttack();
    void MakeEneiesHunt();
    // The pause: every spawned enemy stops attacking until StartAllEnemies lets it again; its
    // AI keeps running.
    void StopAllEnemies();
    void StartAllEnemies();
    // The lost mission: every spawned enemy's AI is switched off for good, attacks with it.
    void StopAllEnemeis();
    void MakeAllEnemies(bool status);
    ObjectRef GiveEnemy();
    void CheckDistanceAndSpawnEnemy(ObjectRef PrPlayerSpawnedPoint);
    void EnemyDied();

    // Waves of the mission being played.
    int waves_in_level() const;
    // Enemies of the current wave that still exist and are not dead.
    int alive_enemy_count() const;
    // Enemies still to fight in this play: those standing now and every wave yet to spawn. On
    // the first play ever the tutorial soldier stands in for the first wave.
    int enemies_to_come() const;

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    int wave_size(int wave) const;
    // Fills SlectedPoints and FilteredPoints around `centre` and returns the points to spawn at.
    std::vector<ObjectRef> choose_points(const SceneObject& centre, int wanted);
    void select_points_in_band(Vec3 centre);
    void spawn_at(const std::vector<ObjectRef>& points);
    void sound_the_wave_horn();
    SceneObject* spawn_enemy(Vec3 position, Quat rotation);
    void for_each_enemy(const std::function<void(SceneObject&)>& action) const;
};

// The AI of an enemy body: on its root, or on one of its parts.
EnemyAI* enemy_ai_of(SceneObject& enemy);

}  // namespace holdout
