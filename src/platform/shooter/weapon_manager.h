#pragma once
// The player's weapons in their order, the one in hand, and switching between owned ones.

#include <vector>

#include "platform/engine/component.h"
#include "platform/shooter/weapon.h"

namespace holdout {

class WeaponManager : public Component {
  public:
    static constexpr const char* kStoredPositionKey = "MyWeapon";

    std::vector<Ref<Weapon>> weapons;  // the player's weapon order

    // Ensures "MyWeapon" (0) and draws the weapon at that position, or the first owned one.
    void start() override;
    Weapon* current() const;
    int current_index() const { return current_; }
    // Next / previous owned weapon in the order; stores the position under "MyWeapon".
    void next();
    void previous();
    // Draws the weapon at `index` if owned; false otherwise.
    bool select(int index);
    // The same, and stores the position under "MyWeapon" as next() does: the player's own choice.
    bool select_and_keep(int index);

  private:
    void draw(int index);
    void cycle(int direction);
    bool is_owned(int index) const;
    int current_ = -1;
};

}  // namespace holdout
