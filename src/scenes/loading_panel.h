#pragma once
// The loading panel that every scene after the boot carries.

#include <vector>

#include "menus/loading_text.h"

namespace holdout {

// Builds the panel (inactive) as a canvas over the others; `hidden_while_loading` are hidden
// when it shows.
loading_text& build_loading_panel(Scene& scene, std::vector<ObjectRef> hidden_while_loading = {});

}  // namespace holdout
