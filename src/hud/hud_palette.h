#pragma once
// Colours of the HUD's readouts that must stay apart for every player, colour-blind ones too: a
// blue and an orange keep apart under red-green colour blindness, where the old green and red
// fall together. The pairs are checked on a screenshot under simulated deuteranopia and
// protanopia (tests/scenarios/colour_blind_hud.scenario).

#include "platform/engine/math.h"

namespace holdout::hud_palette {

inline constexpr Color kPlayerMark = Color::rgba(90, 190, 255);  // the player on the radar
inline constexpr Color kRadarRim = Color::rgba(225, 235, 245, 150);
inline constexpr Color kSoldierMark = Color::rgba(255, 140, 20);  // a soldier on the radar
inline constexpr Color kHealthFull = Color::rgba(40, 170, 230);
inline constexpr Color kHealthLow = Color::rgba(255, 176, 0);
inline constexpr Color kOnTarget = Color::rgba(255, 60, 40);  // the crosshair's brackets

}  // namespace holdout::hud_palette
