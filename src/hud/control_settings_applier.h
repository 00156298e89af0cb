#pragma once
// Keeps the level in step with the stored control settings: the player's look speed and its
// inversion, the walk speed, the field of view, the side the controls sit on, and the shake of
// a hit. The settings are read every frame (the store is in memory), so a change made in the
// pause settings holds at once, and each is applied only when it changes.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_hooks.h"
#include "progress/control_settings.h"

namespace holdout {

class ControlSettingsApplier final : public Component, public DamageListener {
  public:
    Ref<PlayerController> player;
    // Left-handed play mirrors these from one side of the screen to the other. A root that
    // spans the screen's width is not moved itself; its children are, by the same rule.
    std::vector<ObjectRef> mirror_roots;
    std::vector<ObjectRef> never_mirrored;  // spans of the screen whose sides mean directions
    ObjectRef weapon_holder;                // the first-person guns, held on the other side too

    void start() override;
    void update() override;
    void player_damaged_from(Vec3 source, float amount) override;

    const ControlSettings& applied() const { return applied_; }
    bool mirrored() const { return mirrored_; }

  private:
    void apply(const ControlSettings& settings);
    void set_mirrored(bool mirrored);
    void mirror(SceneObject& object);

    ControlSettings applied_;
    bool has_applied_ = false;
    bool mirrored_ = false;
};

}  // namespace holdout
