#include "menus/armory_swipe_area.h"

namespace holdout {

void ArmorySwipeArea::update() {
    pvpMode* reader = carousel.get();
    if (!reader) return;
    for (const Ref<RotatingCharacters>& model : models)
        if (const RotatingCharacters* m = model.get(); m && m->held()) {
            reader->forget_swipe();
            return;
        }
    reader->Swipe();
}

}  // namespace holdout
