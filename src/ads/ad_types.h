#pragma once
// Kinds of advertisement the game asks for.

namespace holdout {

enum INTERSTITIALTYPE {
    SettingsInterstitial = 0,
    ExitInterstitial = 1,
    LevelStartInterstitial = 2,
    PauseInterstitial = 3,
    LevelEndInterstitial = 4,
    SimpleInterstitial = 5,
};

}  // namespace holdout
