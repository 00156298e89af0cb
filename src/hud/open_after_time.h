#pragma once
// Opens a panel a while after each time its object is shown.

#include "platform/engine/scene_object.h"

namespace holdout {

class OpenAfterTime final : public Component {
  public:
    ObjectRef Panel;
    float AfterTIme = 0.f;  // scaled seconds

    void on_enable() override;
    // An open pending when the object is closed is dropped: it belonged to that showing.
    void on_disable() override;

    void OpenPanel();
};

}  // namespace holdout
