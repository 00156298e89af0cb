/*
 * Finds the world's Localization service, or creates and registers one so that later calls find
 * the same object.
 */
#include "platform/services/localization.h"

#include <memory>

#include "platform/engine/world.h"

namespace holdout {

Localization& localization(World& world) {
    if (Localization* current = world.service<Localization>()) return *current;
    auto created = std::make_shared<Localization>();
    world.set_service(created);
    return *created;
}

}  // namespace holdout
