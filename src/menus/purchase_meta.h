#pragma once
// On every buy button of the item store: how many items the button buys and for how many coins.

#include "platform/engine/ui/graphic.h"

namespace holdout {

class purchase_meta final : public Component {
  public:
    Ref<Text> text_label;  // shows the price; may be absent
    int number_of_items = 1;
    int price = 0;  // coins

    void start() override;
};

}  // namespace holdout
