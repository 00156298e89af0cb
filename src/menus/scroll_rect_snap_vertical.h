#pragma once
// Keeps an upright level list inside its ends: let go past the first or the last button, the
// list eases back until that button is at the list's origin.

#include <vector>

#include "menus/scroll_geometry.h"
#include "platform/engine/ui/button.h"

namespace holdout {

class ScrollRectSnap_vertical final : public Component {
public:
    Ref<RectTransform> panel;  // the content
    std::vector<Ref<Button>> bttn;
    Ref<RectTransform> center;
    std::vector<float> distance;
    std::vector<float> distReposition;
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int bttnLength = 0;

    void start() override;
    void update() override;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);
};

}  // namespace holdout
