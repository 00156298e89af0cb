#pragma once
// Keeps the tutorials' hints honest: each goes once its step is done (a few steps walked, a
// look around, a shot fired), and the tutorials hide while a panel covers play. The starter
// decides when a tutorial and its hints begin; this only takes hints away.

#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

class Weapon;

class TutorialHints final : public Component {
  public:
    Ref<PlayerController> player;
    // Hidden while covered and brought back after. Parts inside the starter's frame, never the
    // frame itself: the starter may close its frame meanwhile, and that must hold.
    std::vector<ObjectRef> hidden_under_covers;
    std::vector<ObjectRef> covers;  // panels over play: pause, results, rewards, store, loading
    ObjectRef walk_hint;            // shown by the starter with the first tutorial
    ObjectRef look_hint;            // takes over from the walk hint
    ObjectRef fire_hint;            // shown by the starter once the tutorial soldier attacks
    float walk_done_metres = 1.f;
    float look_done_degrees = 30.f;

    // Late, so that a panel opened by a button this frame already hides the tutorial.
    void late_update() override;

  private:
    bool covered() const;
    void hide_under_covers();
    void follow_walk_step(const PlayerController& p);
    void follow_look_step(const PlayerController& p);
    void follow_fire_step(const PlayerController& p);
    bool fired_since_last_frame(const PlayerController& p);

    std::vector<ObjectRef> hidden_;  // what a cover took away
    bool covered_ = false;
    bool walk_watched_ = false, walked_ = false;
    bool look_watched_ = false, looked_ = false;
    bool fire_hint_seen_ = false, fired_ = false;
    Vec3 walk_from_;
    float look_from_yaw_ = 0.f, look_from_pitch_ = 0.f;
    Ref<Weapon> last_weapon_;
    int last_ammo_ = 0;
};

}  // namespace holdout
