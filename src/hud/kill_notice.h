#pragma once
// A short notice under the crosshair for each kill of the player's: "+1 KILL", counting up while
// kills follow one another quickly, then rising a little as it fades.

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

class KillNotice final : public Component, public HitListener {
  public:
    Ref<Text> text;             // its object is shown while the notice is up
    float hold_seconds = 0.9f;  // fully shown after the last kill
    float fade_seconds = 0.6f;
    float rise = 18.f;  // canvas units the notice climbs while it fades

    void start() override;  // hidden until the first kill
    void update() override;
    void hit_landed(const HitReport& hit) override;

    int streak() const { return streak_; }  // kills on the notice now; 0 when it is down
    // "+1 KILL", "+3 KILLS"; a head shot as the last kill reads "HEADSHOT +1".
    static std::string notice_text(int kills, bool head_shot);
    // The line before it is filled in: the key of its translation.
    static const char* notice_line(int kills, bool head_shot);

  private:
    void remember_rest();
    void hide();
    void place(float alpha, float lift);

    int streak_ = 0;
    double last_kill_at_ = 0.0;  // scaled seconds
    Vec2 rest_;
    float full_alpha_ = 1.f;
    bool rest_known_ = false;
};

}  // namespace holdout
