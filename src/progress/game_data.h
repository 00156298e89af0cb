#pragma once
// The loadout chosen in the armory, carried into the level: the selected weapon (stored) and
// the upgrade levels of its clip size, damage and zoom (in memory only).

#include "progress/singleton.h"

namespace holdout {

class game_data final : public Singleton<game_data> {
  public:
    static constexpr const char* kTypeName = "game_data";

    int ist_clip_size = 1;
    int ist_damage = 1;
    int zoom = 1;

    static game_data& Instance(World& world) { return mInstance(world); }

    int get_ist_weapon_no();
    void set_ist_weapon_no(int weapon_number);
};

}  // namespace holdout
