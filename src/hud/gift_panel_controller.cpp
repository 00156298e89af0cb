#include "hud/gift_panel_controller.h"

#include "platform/engine/animator.h"

namespace holdout {

void GiftPanelController::on_enable() {
    if (SceneObject* crate = Crate.get()) crate->set_active(true);
    // A panel opened again starts its wait afresh.
    cancel_invoke(&GiftPanelController::OpenCrate);
    invoke(&GiftPanelController::OpenCrate, time);
}

// The panel's opening animation gives way to the crate's.
void GiftPanelController::OpenCrate() {
    if (Animator* own = object().get_component<Animator>()) own->set_enabled(false);
    if (SceneObject* crate = Crate.get())
        if (Animator* opening = crate->get_component<Animator>()) opening->set_enabled(true);
}

}  // namespace holdout
