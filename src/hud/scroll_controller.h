#pragma once
// Pages of `elementsToShow` entries, one page shown at a time.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class ScrollController final : public Component {
  public:
    std::vector<ObjectRef> elements;  // a whole number of pages
    int currentIndex = 0;             // the first entry of the page shown
    int elementsToShow = 3;

    void start() override;

    void NextElements();
    void PreviousElements();

  private:
    void show_page(bool shown);
};

}  // namespace holdout
