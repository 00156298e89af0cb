/*
 * Passes its object's shown state on to others: enabling applies it, and disabling applies the
 * opposite only when NeedOnDisable is set.
 */
#include "hud/objects_enabling_or_disabling.h"

namespace holdout {

void ObjectsEnablingOrDisabling::on_enable() {
    apply(true);
}

void ObjectsEnablingOrDisabling::on_disable() {
    if (NeedOnDisable) apply(false);
}

void ObjectsEnablingOrDisabling::apply(bool shown) {
    set_active(EnableWithThis, shown);
    set_active(DisableWithThis, !shown);
    // Empty references and objects already in the wanted state are skipped.
    for (const ObjectRef& ref : EnableWithThisMultiple)
        if (SceneObject* o = ref.get(); o && o->active_self() != shown) o->set_active(shown);
    for (const ObjectRef& ref : DisableWithThisMultiple)
        if (SceneObject* o = ref.get(); o && o->active_self() == shown) o->set_active(!shown);
}

}  // namespace holdout
