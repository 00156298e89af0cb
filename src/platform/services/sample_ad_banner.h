#pragma once
// The banner of the SDK stand-in in a window: a strip at the top or bottom edge that says it is
// a sample ad, with its placement and whether it is personalised. It follows the SDK's banner
// state every frame, and hides while a full-screen ad covers it.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class AdSdk;
class World;

class SampleAdBanner final : public Component {
  public:
    static constexpr int kSortOrder = 99000;  // above the game's canvases, below the full-screen ad

    // Builds the banner in the persistent scene, hidden until the SDK shows one.
    static ObjectRef open(World& world, const std::string& placement);

    void update() override;

    std::string placement;
    ObjectRef strip;
    Ref<Text> details;

  private:
    void refresh(const AdSdk& sdk);
};

}  // namespace holdout
