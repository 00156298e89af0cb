/*
 * Makes this component's language the current one in its world's Localization.
 */
#include "platform/services/set_language.h"

#include "platform/services/localization.h"

namespace holdout {

void SetLanguage::apply() {
    localization(world()).set_current_language(language);
}

}  // namespace holdout
