#pragma once
// The full-screen ad of the SDK stand-in, made of the engine's interface objects on top of
// everything: plainly a sample ad, with its placement and whether it is personalised. An
// interstitial offers its close button after a few seconds; a rewarded video can be skipped,
// and closed once it has played to its end. The screen reads the SDK's state every frame.

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class AdSdk;
class World;

class SampleAdScreen final : public Component {
  public:
    static constexpr int kSortOrder = 100000;  // above every canvas of the game

    // Builds the screen for the ad the SDK is showing, in the persistent scene.
    static ObjectRef open(World& world, AdSdk& sdk);

    void update() override;

    Ref<Text> status;
    Ref<Image> progress;
    Ref<Button> close_button;
    Ref<Button> skip_button;

  private:
    void refresh(const AdSdk& sdk);
};

}  // namespace holdout
