/*
 * Watches each frame whether the pad is in use and acts only when that changes. Hiding switches
 * off the enabled graphics under each control and remembers them; showing switches on just those.
 */
#include "hud/touch_controls_visibility.h"

#include "platform/engine/world.h"

namespace holdout {

void TouchControlsVisibility::update() {
    bool pad = world().input().pad_in_use();
    if (pad && !hidden_) hide();
    if (!pad && hidden_) show();
}

void TouchControlsVisibility::hide() {
    hidden_ = true;
    for (const ObjectRef& control : controls)
        if (SceneObject* o = control.get()) hide_below(*o);
}

void TouchControlsVisibility::hide_below(SceneObject& object) {
    // Graphics already off are not recorded, so showing the controls later cannot turn them on.
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            g->set_enabled(false);
            put_away_.emplace_back(g);
        }
    for (const auto& child : object.children()) hide_below(*child);
}

void TouchControlsVisibility::show() {
    hidden_ = false;
    // A graphic destroyed in the meantime resolves to null and is skipped.
    for (const Ref<Graphic>& g : put_away_)
        if (Graphic* graphic = g.get()) graphic->set_enabled(true);
    put_away_.clear();
}

}  // namespace holdout
