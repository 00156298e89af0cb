#pragma once
// On the armory's weapon panel: has the carousel read sideways swipes into the previous or next
// weapon, except for a drag that turns a weapon model and a tap that hardly moves, which are
// no swipes.

#include <vector>

#include "level/rotating_characters.h"
#include "menus/pvp_mode.h"

namespace holdout {

class ArmorySwipeArea final : public Component {
  public:
    Ref<pvpMode> carousel;
    std::vector<Ref<RotatingCharacters>> models;

    void update() override;
};

}  // namespace holdout
