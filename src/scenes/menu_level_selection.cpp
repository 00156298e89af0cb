// The level selection panel: the three mission slots on the left, the paged level grid on the
// right, turned by its buttons or by a swipe.

#include "scenes/menu_level_selection.h"
#include "audio_language/accessible_name.h"
#include "audio_language/langauge_changer_ui_text.h"

#include <string>

#include "menus/level_next_controller.h"
#include "menus/level_page_label.h"
#include "menus/level_swipe_area.h"
#include "menus/level_unlocked_handler.h"
#include "menus/mission_sel_locking.h"
#include "menus/page_turn_animation.h"
#include "menus/right_to_left_mirror.h"
#include "platform/engine/animator.h"
#include "scenes/ui_builder.h"
#include "scenes/video_offer.h"

namespace holdout {

namespace {

using namespace ui;

// The tile sizes must fit the page node of build_grid: five columns take 5 * 140 + 4 * 30 = 820 of
// its 840 width, and two rows take 2 * 140 + 30 = 310 of its 330 height.
constexpr int kColumns = 5;
constexpr int kRows = 2;
constexpr int kLevelsPerPage = kColumns * kRows;
constexpr float kLevelButton = 140.f;  // reference pixels, square
constexpr float kLevelGap = 30.f;
constexpr Vec2 kSlotSize{330, 160};
// The title is placed from this width too: (880 - 520) / 2 + 24 = 204 from the right edge, which
// puts its centre at 464, the same as the centre of a grid 880 wide and 24 from the edge.
constexpr float kGridWidth = 880.f;   // the grid's panel, at the right of the mission slots
constexpr float kTitleWidth = 520.f;  // the title's box, centred over the grid

// One mission slot: its open face and its locked face, in the same place.
void build_mission_slot(SceneObject& column, int index, mission_sel_locking& slots) {
    const std::string number = std::to_string(index + 1);
    // Slots hang down from the top of the column, 180 apart: index 0 at y 0, index 1 at -180,
    // index 2 at -360.
    SceneObject& slot =
        node(column, "slot_" + number, anchor::top, {0, -index * (kSlotSize.y + 20)}, kSlotSize);
    // Later missions are the same levels played again; say so rather than promise new ones.
    const std::string levels_line = index == 0 ? "Levels 1-{}" : "Replays levels 1-{}";
    const std::string levels = std::to_string(mission_sel_locking::levels_in_mission);

    SceneObject& open = panel(slot, "open", anchor::center, {}, kSlotSize, palette::panel_light);
    Text& open_title = label(open, "title", "", anchor::top_left, {24, -22}, {280, 50}, 38, palette::accent,
                             TextAlign::Left);
    open_title.bold = true;
    // The label is created empty because show_line supplies the words; the number goes in apart
    // from the pattern, so one pattern serves every mission.
    Langauge_Changer_UI_Text::show_line(open_title, "MISSION {}", {number});
    Langauge_Changer_UI_Text::show_line(label(open, "levels", "", anchor::bottom_left, {24, 26}, {290, 40},
                                              26, palette::text, TextAlign::Left),
                                        levels_line, {levels});

    SceneObject& locked = panel(slot, "locked", anchor::center, {}, kSlotSize, palette::panel);
    Text& locked_title = label(locked, "title", "", anchor::top_left, {24, -22}, {220, 50}, 34,
                               palette::muted, TextAlign::Left);
    locked_title.bold = true;
    Langauge_Changer_UI_Text::show_line(locked_title, "MISSION {}", {number});
    Langauge_Changer_UI_Text::show_line(label(locked, "levels", "", anchor::bottom_left, {24, 26}, {220, 40},
                                              22, palette::muted, TextAlign::Left),
                                        levels_line, {levels});
    lock_icon(locked, "lock", anchor::right, {-20, 0}, 56);

    // Both faces are entered under the same index, which is what ties them together as one
    // mission; they fill the same rectangle, so only one of them should be shown at a time.
    slots.mission_unlocked[index] = ObjectRef(&open);
    slots.mission_locked[index] = ObjectRef(&locked);
}

SceneObject& build_missions(SceneObject& root) {
    SceneObject& column =
        node(root, "missions", anchor::top_left, {24, -130}, {kSlotSize.x, 3 * kSlotSize.y + 40});
    // The column's height is written for three slots, 3 * 160 plus two gaps of 20, while the loop
    // below follows kSlots; change the two together.
    auto& slots = column.add_component<mission_sel_locking>();
    for (int i = 0; i < mission_sel_locking::kSlots; ++i) build_mission_slot(column, i, slots);
    return column;
}

// Turns a slot number counted from 1, along a row and then down, into an offset from the page's
// centre. Slot 1 gives (-340, 85), slot 7 is column 1 of row 1 and gives (-170, -85), and slot 10
// gives (340, -85).
Vec2 slot_position(int slot) {
    int column = (slot - 1) % kColumns, row = (slot - 1) / kColumns;
    float step = kLevelButton + kLevelGap;
    return {(column - (kColumns - 1) * 0.5f) * step, ((kRows - 1) * 0.5f - row) * step};
}

// An open level: the normal face first, then the face of the highest open level.
SceneObject& build_open_level(SceneObject& page, int slot, main_menu_1& menu) {
    Vec2 size{kLevelButton, kLevelButton};
    // Made without a click action: the listener has to pass the button's own object, which exists
    // only after this call.
    Button& button = ui::button(page, "slot_" + std::to_string(slot), "", anchor::center, slot_position(slot),
                                size, {}, palette::panel_light);
    SceneObject& o = button.object();
    ObjectRef self(&o);
    Ref<main_menu_1> controller(&menu);
    // The listener holds references that can be checked rather than bare pointers, so a click
    // after the menu is gone does nothing.
    button.on_click.add_listener([controller, self] {
        if (main_menu_1* m = controller.get()) m->LevelButtonPressed(self);
    });
    auto& handler = o.add_component<LevelUnlockedHandler>();
    // The number on the face is the level's; the page fills it in.
    AccessibleName::give(o, "Level {}", {std::to_string(slot)});
    // Both faces fill the button and each has its own number text, which the handler gets as
    // MyText and MyOpenText; code that changes the level number has to set both.
    SceneObject& face = stretched(o, "face");
    handler.MyText = Ref<Text>(&label(face, "number", "", anchor::center, {0, 0}, size, 60, palette::text));
    handler.MyText->bold = true;
    SceneObject& current = stretched(o, "current");
    image(current, palette::accent, "ui/rounded");
    // Raised 12 above the centre to leave room for the PLAY line at the bottom of the tile.
    handler.MyOpenText =
        Ref<Text>(&label(current, "number", "", anchor::center, {0, 12}, size, 60, palette::text_dark));
    handler.MyOpenText->bold = true;
    label(current, "play", "PLAY", anchor::bottom, {0, 12}, {kLevelButton, 30}, 24, palette::text_dark).bold =
        true;
    return o;
}

SceneObject& build_locked_level(SceneObject& page, int slot, main_menu_1& menu) {
    // Stands at the same position and size as the open tile of this slot. Its click goes to one
    // common menu method, which is not told which level was tapped.
    Button& button =
        ui::button(page, "lock_" + std::to_string(slot), "", anchor::center, slot_position(slot),
                   {kLevelButton, kLevelButton}, call(menu, &main_menu_1::LockButtonPressed), palette::panel);
    lock_icon(button.object(), "icon", anchor::center, {0, 0}, 64);
    AccessibleName::give(button.object(), "Locked level");
    return button.object();
}

SceneObject& build_grid(SceneObject& root, main_menu_1& menu) {
    SceneObject& grid =
        panel(root, "grid", anchor::top_right, {-24, -130}, {kGridWidth, 560}, palette::shade);
    // One controller serves the previous and next buttons, the swipe area and the page label, so
    // they all work on the same page state.
    auto& pages = grid.add_component<level_next_controller>();
    grid.add_component<LevelSwipeArea>().grid = Ref<level_next_controller>(&pages);

    // Holds only the level tiles, and carries the page-turn components itself; the buttons, the
    // page number and the hint are children of the grid and so stay outside it.
    SceneObject& page = node(grid, "page", anchor::top, {0, -20}, {840, 330});
    page.add_component<Animator>();
    page.add_component<PageTurnAnimation>();
    pages.PanelToOpen = ObjectRef(&page);
    // One entry more than there are tiles, because slots count from 1: entries 1 to 10 are filled
    // and entry 0 stays an empty reference, which loops over these lists must allow for.
    pages.unlocked_levels.resize(kLevelsPerPage + 1);
    pages.locked_levels.resize(kLevelsPerPage + 1);
    RightToLeftMirror& reading_order = page.add_component<RightToLeftMirror>();
    for (int slot = 1; slot <= kLevelsPerPage; ++slot) {
        pages.unlocked_levels[slot] = ObjectRef(&build_open_level(page, slot, menu));
        pages.locked_levels[slot] = ObjectRef(&build_locked_level(page, slot, menu));
        // Both tiles of a slot are listed because they share one place; with only one of them
        // listed, the pair could come apart when the page is mirrored.
        reading_order.controls.push_back(pages.unlocked_levels[slot]);
        reading_order.controls.push_back(pages.locked_levels[slot]);
    }

    Button& previous = button(grid, "previous", "< PREV", anchor::bottom_left, {24, 24}, {200, 110},
                              call(pages, &level_next_controller::pre_btn_click));
    Button& next = button(grid, "next", "NEXT >", anchor::bottom_right, {-24, 24}, {200, 110},
                          call(pages, &level_next_controller::next_btn_click));
    // The turn buttons need a mirror of their own, since they are children of the grid and not of
    // the page.
    grid.add_component<RightToLeftMirror>().controls = {ObjectRef(&previous.object()),
                                                        ObjectRef(&next.object())};
    auto& page_label = grid.add_component<LevelPageLabel>();
    page_label.grid = Ref<level_next_controller>(&pages);
    page_label.text =
        Ref<Text>(&label(grid, "page_number", "", anchor::bottom, {0, 80}, {400, 44}, 34, palette::text));
    label(grid, "swipe_hint", "Swipe to turn the page", anchor::bottom, {0, 34}, {400, 32}, 22,
          palette::muted);
    return grid;
}

}  // namespace

SceneObject& build_level_selection_panel(SceneObject& canvas, const GameConfig&, main_menu_1& menu) {
    SceneObject& root = stretched(canvas, "level_selection_panel");
    button(root, "back", "BACK", anchor::top_left, {24, -20}, {170, 96},
           call(menu, &main_menu_1::back_of_level_selection_pressed), palette::panel_light, palette::text);
    // Over the grid and clear of the video offer beside the back button; a longer title of
    // another language shrinks into the box.
    label(root, "title", "CHOOSE A LEVEL", anchor::top_right, {-(kGridWidth - kTitleWidth) / 2 - 24, -30},
          {kTitleWidth, 76}, 56, palette::accent)
        .bold = true;
    build_missions(root);
    build_grid(root, menu);
    // Starts at 214, which is 20 past the end of the back button (24 + 170 = 194); a wider back
    // button has to push this offer along.
    reward_video_interface& unlock =
        video_offer(root, "unlock_next", "UNLOCK A MISSION", anchor::top_left, {214, -20}, {320, 96});
    unlock.IsUnlockLevels = true;
    unlock.LevelSelection = ObjectRef(&root);
    // Switched off last, once every child is built and wired; the caller shows the panel through
    // the returned root.
    root.set_active(false);
    return root;
}

}  // namespace holdout
