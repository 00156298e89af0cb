#pragma once
// Being shot: the screen's edges flash red, strongest on the side the shot came from, and a
// pointer on a ring round the crosshair shows where the shooter stood. The pointer follows the
// view while the player turns, until the warning fades.

#include <array>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

class DamageIndicator final : public Component, public DamageListener {
  public:
    enum Edge { kTop, kRight, kBottom, kLeft };

    Ref<PlayerController> player;
    std::array<Ref<Image>, 4> edges;  // by Edge
    // Dots of the pointer from the inside out, placed along the line to the shooter.
    std::vector<ObjectRef> pointer;
    float ring_radius = 110.f;  // canvas units from the centre to the first dot
    float pointer_step = 15.f;  // canvas units between dots
    float peak_alpha = 0.5f;    // of the edge toward the shooter, at the moment of the hit
    float show_seconds = 0.9f;  // until the warning is gone

    void start() override;  // hidden until the first hit
    void update() override;
    void player_damaged_from(Vec3 source, float amount) override;

    bool showing() const { return showing_; }
    // Where `source` lies for a player at `eye` facing `yaw_degrees`: 0 straight ahead (up on
    // the screen), 90 to his right, 180 behind, 270 to his left.
    static float bearing(Vec3 eye, float yaw_degrees, Vec3 source);
    // How strongly `edge` flashes, 0 … 1, for a shot from `bearing`.
    static float edge_weight(float bearing_degrees, Edge edge);

  private:
    void show(float strength);
    void hide();

    Vec3 source_;
    double hit_at_ = 0.0;  // scaled seconds
    bool showing_ = false;
};

}  // namespace holdout
