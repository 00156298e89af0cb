#pragma once
// A carousel showing `elementsToShow` neighbouring entries with the middle one highlighted:
// larger, in the selected colour, and in its own language.

#include <cstdint>
#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

// A colour of 8 bits per channel.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

class ElementController final : public Component {
  public:
    std::vector<ObjectRef> elements;
    int currentIndex = 0;  // the first entry shown
    int elementsToShow = 3;
    float centerElementScale = 1.f;
    float sideElementScale = 0.8f;
    Color32 Selected, UnSelected, CurrentColor;
    bool CenterElement = false;  // the entry last laid out was the centre

    void start() override;

    void NextElements();
    void PreviousElements();
    void UpdateElementVisibility();

  private:
    int last_first_index() const;  // the highest `currentIndex` that still fills the carousel
    void lay_out(SceneObject& entry, bool centre);
};

}  // namespace holdout
