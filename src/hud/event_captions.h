#pragma once
// Watches the mission for the moments a player would hear rather than see, and puts their
// bracketed captions on the caption line: the weapon in hand reloading or running dry, a soldier
// spotting the player (his gunfire starts), and an air strike called in with its jet.

#include "level/callout_captions.h"
#include "level/store_item_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {

class EventCaptions final : public Component {
  public:
    Ref<WeaponManager> weapons;
    Ref<store_item_controller> items;  // found by its tag when the scene sets none
    CalloutCaptionsRef captions;

    void start() override;
    void update() override;

  private:
    struct WeaponState {
        int index = -1;
        bool reloading = false;
        bool empty = false;
    };
    void watch_weapon();
    void watch_soldiers();
    void watch_air_strikes();
    void caption(std::string_view id);

    WeaponState weapon_;
    int soldiers_engaged_ = 0;
    int air_strikes_ = -1;          // -1 until the first look
    float soldiers_look_in_ = 0.f;  // seconds to the next walk over the soldiers
};

}  // namespace holdout
