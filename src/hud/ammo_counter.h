#pragma once
// The rounds of the weapon in hand, beside the weapon controls: the clip large, the reserve
// small, "RELOADING" while it reloads, the clip in the warning colour when it runs low. A knife
// or no weapon at all hides the counter.

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {

class AmmoCounter final : public Component {
  public:
    Ref<WeaponManager> weapons;
    ObjectRef panel;  // hidden when there is nothing to count
    Ref<Text> clip_text;
    Ref<Text> reserve_text;
    Color normal = Color::rgba(240, 236, 226);
    Color low = Color::rgba(236, 84, 60);
    float low_fraction = 0.25f;  // of the clip's capacity, at or below which it shows low

    void update() override;

    static std::string reserve_label(const Weapon& weapon);
    bool is_low(const Weapon& weapon) const;

  private:
    void show(bool on);
};

}  // namespace holdout
