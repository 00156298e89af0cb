// A lower layer that calls into the level without including it: the declaration is written by
// hand, as a shortcut past the include views would be.

namespace holdout {

class EnemyWaveSystem {
  public:
    void StopAllEnemeis();
};

void stop_the_wave_from_below(EnemyWaveSystem& waves) {
    waves.StopAllEnemeis();
}

}  // namespace holdout
