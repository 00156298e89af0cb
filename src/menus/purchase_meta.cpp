/*
 * Writes the price on the button's label once, at start.
 */
#include "menus/purchase_meta.h"

#include <string>

namespace holdout {

void purchase_meta::start() {
    if (Text* label = text_label.get()) label->text = std::to_string(price);
}

}  // namespace holdout
