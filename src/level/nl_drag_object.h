#pragma once
// A desktop testing aid: hold the modifier key and the right mouse button over a physics
// object to pick it up, carry it with the mouse and turn it with the movement keys.

#include "platform/engine/input.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/run_state.h"

namespace holdout {

class Nl_DragObject final : public Component {
  public:
    // Shared by every instance; the main camera when nothing else is given.
    static inline RunState<Ref<Camera>> Cam{Ref<Camera>()};

    Ref<Rigidbody> rigidboy;
    float distanceZ = 0.f;  // world units from the camera at pick-up
    bool isTaken = false;
    Vec3 offset;  // body position minus the mouse's world point at pick-up
    // The input has no Alt key; this one stands in for it.
    Key modifier = Key::LeftShift;

    void start() override;
    void update() override;

  private:
    Camera* camera();
    bool mouse_over_object(Camera& camera) const;
    // The world point under the mouse at `depth` units in front of the camera.
    Vec3 mouse_point(const Camera& camera, float depth) const;
    void pick_up(Camera& camera);
    void carry(const Camera& camera);
};

}  // namespace holdout
