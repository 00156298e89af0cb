#pragma once
// Switches other objects on and off as its own object is shown, and back as it is hidden.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class ObjectsEnablingOrDisabling final : public Component {
  public:
    ObjectRef EnableWithThis, DisableWithThis;
    std::vector<ObjectRef> EnableWithThisMultiple, DisableWithThisMultiple;
    bool NeedOnDisable = false;  // hiding this object reverses all four

    void on_enable() override;
    void on_disable() override;

  private:
    void apply(bool shown);
};

}  // namespace holdout
