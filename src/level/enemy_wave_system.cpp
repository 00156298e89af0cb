/*
 * Spawns a mission's enemies wave by wave and follows their deaths to the win. For each wave
 * CheckDistanceAndSpawnEnemyNew clears the lists, choose_points fills them with points around a
 * centre, and spawn_at puts an enemy on each. TotalEnemiesSpawned holds the deaths still needed;
 * it is set from the living when MakeEneiesAllowAttack or MakeEneiesHunt runs, so one of them has
 * to follow a spawn. EnemyDiedNew counts it down and at zero spawns the next wave or ends the
 * mission. The methods that stop, start or hide enemies work over the same EnemySpawned list.
 */
#include "level/enemy_wave_system.h"

#include <spdlog/spdlog.h>

#include "level/game_manager.h"
#include "level/game_starter.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"
#include "progress/object_names.h"

namespace holdout {

namespace {

bool contains(const std::vector<ObjectRef>& list, const ObjectRef& point) {
    return std::find(list.begin(), list.end(), point) != list.end();
}

}  // namespace

EnemyAI* enemy_ai_of(SceneObject& enemy) {
    if (auto* ai = enemy.get_component<EnemyAI>()) return ai;
    return enemy.get_component_in_children<EnemyAI>(true);
}

int EnemyWaveSystem::waves_in_level() const {
    const LEVELS* level = level_entry(MyLevels, GameManager::level_no);
    return level ? static_cast<int>(level->NumOfWaves.size()) : 0;
}

int EnemyWaveSystem::wave_size(int wave) const {
    const LEVELS* level = level_entry(MyLevels, GameManager::level_no);
    if (!level || wave < 0 || wave >= static_cast<int>(level->NumOfWaves.size())) {
        spdlog::warn("EnemyWaveSystem: MyLevels has no wave {} for mission {}", wave,
                     GameManager::level_no.get());
        // enemies_spawned_for later raises this 0 to 1, so an unlisted wave still asks for one
        // enemy.
        return 0;
    }
    return level->NumOfWaves[static_cast<size_t>(wave)].NumOfEnemiesInWave;
}

int EnemyWaveSystem::alive_enemy_count() const {
    int alive = 0;
    for_each_enemy([&](SceneObject& enemy) {
        const auto* damage = enemy.get_component<EnemyDamage>();
        // An enemy without an EnemyDamage component on its root counts as alive.
        if (!damage || !damage->is_dead()) ++alive;
    });
    return alive;
}

int EnemyWaveSystem::enemies_to_come() const {
    int count = alive_enemy_count();
    // WaveSpawned is the index of the next wave. With 2 alive, WaveSpawned 1 and waves of 4, 3 and
    // 0, the result is 2 + 3 + 1 = 6.
    for (int wave = WaveSpawned; wave < waves_in_level(); ++wave)
        count += enemies_spawned_for(wave_size(wave));
    return count;
}

void EnemyWaveSystem::for_each_enemy(const std::function<void(SceneObject&)>& action) const {
    // A copy: an action may end up spawning the next wave, which refills the list.
    std::vector<ObjectRef> enemies = EnemySpawned;
    for (const ObjectRef& e : enemies)
        if (SceneObject* enemy = e.get()) action(*enemy);
}

// Adds to SlectedPoints without clearing it; a caller that wants only this centre's points has to
// empty the list first.
void EnemyWaveSystem::select_points_in_band(Vec3 centre) {
    const float* min = level_entry(MinDistEnemiesFromPlayer, GameManager::level_no);
    const float* max = level_entry(MaxDistEnemiesFromPlayer, GameManager::level_no);
    float inner = min ? *min : 0.f;
    float outer = max ? *max : 0.f;
    game_starter* starter = StarterScript.get();
    if (!starter) {
        spdlog::warn("EnemyWaveSystem: StarterScript is not set, no spawn points");
        return;
    }
    // Each point once: a repeated point could keep the draw of distinct points below waiting for ever.
    std::vector<ObjectRef> pool;
    for (const ObjectRef& point : starter->SpawningPoints)
        if (point.exists() && !contains(pool, point)) pool.push_back(point);
    for (const ObjectRef& point : pool) {
        float d = distance(point->position(), centre);
        // Both ends count: a band of 20 to 60 keeps points at 20 and 60 and drops one at 61, while
        // a maximum of 0 keeps everything from 20 outwards.
        if (d >= inner && (outer == 0.f || d <= outer) && !contains(SlectedPoints, point))
            SlectedPoints.push_back(point);
    }
    if (SlectedPoints.empty() && !pool.empty()) {
        // An empty band would leave the mission without enemies and without an end.
        spdlog::debug("No spawn point between {} and {} units; the wave is drawn from all {} points", inner,
                      outer, pool.size());
        SlectedPoints = pool;
    }
}

std::vector<ObjectRef> EnemyWaveSystem::choose_points(const SceneObject& centre, int wanted) {
    wanted = enemies_spawned_for(wanted);
    select_points_in_band(centre.position());
    if (SlectedPoints.empty()) return {};
    Random& random = world().random();
    auto draw = [&] {
        return SlectedPoints[static_cast<size_t>(random.range(0, static_cast<int>(SlectedPoints.size())))];
    };
    FilteredPoints.push_back(draw());
    // Too few points means one enemy on each: 3 points for a wanted 5 spawn 3. With exactly 5 and
    // no earlier picks, the loop below takes all of them in random order.
    if (static_cast<int>(SlectedPoints.size()) < wanted) return SlectedPoints;
    // The single-wave variant keeps earlier picks in FilteredPoints: stop when none is left.
    auto any_left = [&] {
        return std::any_of(SlectedPoints.begin(), SlectedPoints.end(),
                           [&](const ObjectRef& p) { return !contains(FilteredPoints, p); });
    };
    // Starts at 1 because one point is already drawn. any_left is tested before each round, since
    // the redraw inside would spin for ever once every selected point is in FilteredPoints.
    for (int i = 1; i < wanted && any_left(); ++i) {
        ObjectRef point = draw();
        while (contains(FilteredPoints, point)) point = draw();
        FilteredPoints.push_back(point);
    }
    return FilteredPoints;
}

SceneObject* EnemyWaveSystem::spawn_enemy(Vec3 position, Quat rotation) {
    if (EnemyToSpawn.empty()) {
        spdlog::warn("EnemyWaveSystem: EnemyToSpawn is empty, no enemy spawned");
        return nullptr;
    }
    int k = world().random().range(0, static_cast<int>(EnemyToSpawn.size()));
    const ObjectTemplate& enemy = EnemyToSpawn[static_cast<size_t>(k)];
    if (!enemy) return nullptr;
    SceneObject& spawned = world().instantiate(enemy, position, rotation);
    EnemySpawned.emplace_back(&spawned);
    return &spawned;
}

void EnemyWaveSystem::spawn_at(const std::vector<ObjectRef>& points) {
    for (const ObjectRef& point : points)
        if (point.exists()) spawn_enemy(point->position(), Quat::identity());
}

// Spawns the wave at index WaveSpawned. The lists describe the current wave, so they are emptied
// first; objects of the wave before are not destroyed here, only dropped from the count.
void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew(ObjectRef PrPlayerSpawnedPoint) {
    SlectedPoints.clear();
    FilteredPoints.clear();
    EnemySpawned.clear();
    SceneObject* centre = PrPlayerSpawnedPoint.get();
    if (!centre) {
        spdlog::warn("EnemyWaveSystem: no centre for wave {}", WaveSpawned);
        return;
    }
    std::vector<ObjectRef> points = choose_points(*centre, wave_size(WaveSpawned));
    if (points.empty()) {
        spdlog::warn("EnemyWaveSystem: no spawn point for wave {}", WaveSpawned);
        return;
    }
    spawn_at(points);
    // Wave 0 waits for start_the_game in game_starter to allow its attacks; later waves come
    // during play, so they are counted and released at once. This must follow spawn_at, which
    // fills the list being counted.
    if (WaveSpawned > 0) {
        MakeEneiesAllowAttack();
        sound_the_wave_horn();
    }
    // Raised last: wave_size and the first-wave test above need the index of the wave being
    // spawned.
    ++WaveSpawned;
}

// The first wave stands behind the start panel; only a wave that comes in during play is news.
void EnemyWaveSystem::sound_the_wave_horn() {
    if (SceneObject* voice = world().find_with_tag(tags::kInteractiveSound).get())
        voice->send_message("play_wave_sound");
}

// The single-wave variant takes its number from EnemiesInThisLevel and leaves WaveSpawned and
// TotalEnemiesSpawned alone.
void EnemyWaveSystem::CheckDistanceAndSpawnEnemy(ObjectRef PrPlayerSpawnedPoint) {
    SceneObject* centre = PrPlayerSpawnedPoint.get();
    if (!centre) return;
    const int* wanted = level_entry(EnemiesInThisLevel, GameManager::level_no);
    spawn_at(choose_points(*centre, wanted ? *wanted : 0));
}

void EnemyWaveSystem::SpawnEnemyForFirstLevel() {
    SceneObject* place = FirstLevelPos.get();
    if (!place) {
        spdlog::warn("EnemyWaveSystem: FirstLevelPos is not set, no tutorial enemy");
        return;
    }
    spawn_enemy(place->position(), place->rotation());
    // The tutorial soldier counts as wave 0, so his death leads on to wave 1 where the mission has
    // one.
    ++WaveSpawned;
}

// With three waves in the mission, clearing the field at WaveSpawned 1 brings in the wave at index
// 1; at WaveSpawned 3 none is left and the mission is won. Later waves are centred on the Player
// object, not on the point where the mission started.
void EnemyWaveSystem::EnemyDiedNew() {
    --TotalEnemiesSpawned;
    ++GameManager::soldier_killed;
    if (TotalEnemiesSpawned > 0) return;
    if (WaveSpawned < waves_in_level()) {
        spdlog::debug("Call next wave{}", WaveSpawned);
        CheckDistanceAndSpawnEnemyNew(Player);
        return;
    }
    if (SceneObject* camera = world().main_camera()) camera->send_message("play_mission_accomplish_sound");
    if (GameManager* manager = GameManagerScript.get()) manager->CallGameWon();
}

void EnemyWaveSystem::EnemyDied() {
    --TotalEnemiesSpawned;
    ++GameManager::soldier_killed;
    if (TotalEnemiesSpawned > 0) return;
    if (GameManager* manager = GameManagerScript.get()) manager->CallGameWon();
}

// Counting only the living: a death reported before this call would otherwise be counted
// again as alive, and the wave could never be cleared.
void EnemyWaveSystem::MakeEneiesAllowAttack() {
    TotalEnemiesSpawned = alive_enemy_count();
    for_each_enemy([](SceneObject& enemy) {
        if (EnemyAI* ai = enemy_ai_of(enemy)) ai->attack_allowed = true;
    });
}

// Recounts as well, because Gooo calls it two seconds into play, when some of the first wave may
// already be dead.
void EnemyWaveSystem::MakeEneiesHunt() {
    TotalEnemiesSpawned = alive_enemy_count();
    for_each_enemy([](SceneObject& enemy) {
        if (EnemyAI* ai = enemy_ai_of(enemy)) {
            ai->attack_allowed = true;
            ai->hunt = true;
        }
    });
}

void EnemyWaveSystem::StopAllEnemies() {
    for_each_enemy([](SceneObject& enemy) {
        if (EnemyAI* ai = enemy_ai_of(enemy)) ai->attack_allowed = false;
    });
}

void EnemyWaveSystem::StartAllEnemies() {
    for_each_enemy([](SceneObject& enemy) {
        if (EnemyAI* ai = enemy_ai_of(enemy)) ai->attack_allowed = true;
    });
}

// The name differs from StopAllEnemies by one swapped pair of letters, and both are message names;
// a sender that mixes them up switches the AI off instead of pausing attacks.
void EnemyWaveSystem::StopAllEnemeis() {
    for_each_enemy([](SceneObject& enemy) {
        if (EnemyAI* ai = enemy_ai_of(enemy)) {
            ai->set_enabled(false);
            ai->attack_allowed = false;
        }
    });
}

void EnemyWaveSystem::MakeAllEnemies(bool status) {
    for_each_enemy([status](SceneObject& enemy) { enemy.set_active(status); });
}

ObjectRef EnemyWaveSystem::GiveEnemy() {
    return EnemySpawned.empty() ? ObjectRef() : EnemySpawned.front();
}

bool EnemyWaveSystem::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<EnemyWaveSystem>()
                                  .on("MakeEneiesAllowAttack", &EnemyWaveSystem::MakeEneiesAllowAttack)
                                  .on("MakeEneiesHunt", &EnemyWaveSystem::MakeEneiesHunt)
                                  .on("StopAllEnemies", &EnemyWaveSystem::StopAllEnemies)
                                  .on("StartAllEnemies", &EnemyWaveSystem::StartAllEnemies)
                                  .on("StopAllEnemeis", &EnemyWaveSystem::StopAllEnemeis)
                                  .on("MakeAllEnemies", &EnemyWaveSystem::MakeAllEnemies);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
