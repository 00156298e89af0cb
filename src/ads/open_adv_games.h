#pragma once
// Buttons with a package id in the scene data open that game's store page.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

class open_adv_games final : public Component {
  public:
    std::string store_page_prefix;

    // Opens the store page of `pkg_id`; an id that is no package id opens nothing.
    void open_link(const std::string& pkg_id);
};

}  // namespace holdout
