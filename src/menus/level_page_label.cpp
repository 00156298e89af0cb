/*
 * Rewrites the label in late_update from the grid's current numbers, so turning a page needs no
 * call to the label.
 */
#include "menus/level_page_label.h"
#include "audio_language/translated_text.h"

#include <string>

namespace holdout {

void LevelPageLabel::late_update() {
    level_next_controller* g = grid.get();
    Text* t = text.get();
    if (!g || !t) return;
    t->text = translated_format(world(), "Page {} / {}", g->count, g->TotalPanels);
}

}  // namespace holdout
