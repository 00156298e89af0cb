#pragma once
// Watches the mission for the moments a player would hear rather than see, and puts their
// bracketed captions on the caption line: the weapon in hand reloading or running dry, a soldier
// spotting the player (his gunfire starts), and an air strike called in with its jet. The first
// soldier of a mission to spot the player sounds the voice's alarm instead, whose own caption
// says it; the later ones are captioned.

#include "level/callout_captions.h"
#include "level/interactive_sound_player.h"
#include "level/store_item_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {

class EventCaptions final : public Component {
  public:
    Ref<WeaponManager> weapons;
    Ref<store_item_controller> items;  // found by its tag when the scene sets none
    CalloutCaptionsRef captions;
    Ref<interactive_sound_player> voice;  // sounds the alarm; without one the caption stands in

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
    void soldier_spotted();

    WeaponState weapon_;
    int soldiers_engaged_ = 0;
    bool alarm_sounded_ = false;
    int air_strikes_ = -1;          // -1 until the first look
    float soldiers_look_in_ = 0.f;  // seconds to the next walk over the soldiers
};

}  // namespace holdout
