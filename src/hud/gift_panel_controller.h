#pragma once
// The crate opening of a gift panel.

#include "platform/engine/scene_object.h"

namespace holdout {

class GiftPanelController final : public Component {
  public:
    ObjectRef Crate;
    float time = 1.f;

    void on_enable() override;
    void OpenCrate();
};

}  // namespace holdout
