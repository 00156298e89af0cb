/*
 * Writes the zoom held in the shared game data into a label once, at start; a later change of zoom
 * does not reach it.
 */
#include "hud/test.h"

#include <fmt/format.h>

#include "progress/game_data.h"

namespace holdout {

std::string test::zoom_caption(int zoom) {
    return fmt::format("{}X", zoom * 10);
}

void test::start() {
    if (Text* label = zoom_level_text.get()) label->text = zoom_caption(game_data::Instance(world()).zoom);
}

}  // namespace holdout
