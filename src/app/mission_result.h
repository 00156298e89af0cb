#pragma once
// What one mission of the autoplay bot came to, and the line it prints for it.

#include <string>

namespace holdout {

struct MissionResult {
    int level = 0;
    bool won = false;
    int kills = 0;
    int coins = 0;         // earned in the mission
    double seconds = 0.0;  // game time from START to the result, as printed: tenths
    int health = 0;        // percent left at the end
    int damage = 0;        // hit points the soldiers took off the player, rounded
    int med_kits = 0;      // used in the mission
    int air_strikes = 0;   // called in the mission
    std::string bot;       // the profile's name
};

// "level 3: won, kills 3, coins 150, 12.4 s, health 88, damage 12, med kits 0, air strikes 0 (expert)"
std::string mission_line(const MissionResult& result);

// The result with its seconds as the line gives them, so that what is kept matches what is read.
MissionResult as_printed(MissionResult result);

}  // namespace holdout
