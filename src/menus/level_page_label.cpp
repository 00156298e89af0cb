#include "menus/level_page_label.h"

#include <string>

namespace holdout {

void LevelPageLabel::late_update() {
    level_next_controller* g = grid.get();
    Text* t = text.get();
    if (!g || !t) return;
    t->text = "Page " + std::to_string(g->count) + " / " + std::to_string(g->TotalPanels);
}

}  // namespace holdout
