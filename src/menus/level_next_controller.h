#pragma once
// The paged level grid: a page of level buttons, turned by next and previous buttons or by a
// sideways swipe, wrapping at both ends.

#include <vector>

#include "menus/swipe_reader.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class level_next_controller final : public Component {
  public:
    int level_no = 0;
    int count = 1;  // the page shown, from 1
    int TotalPanels = 0;
    int LevelsInPanel = 0;
    float panel_no = 0.f;   // levels_unlocked in pages
    ObjectRef PanelToOpen;  // the page, with an Animator for "next" and "pre"
    // Indexed by slot on the page; entry 0 holds no level. Each open button has two children:
    // the normal face, then the face of the highest open level.
    std::vector<ObjectRef> unlocked_levels;
    std::vector<ObjectRef> locked_levels;
    Vec2 firstPressPos;
    Vec2 secondPressPos;
    Vec2 currentSwipe;

    void on_enable() override;
    void on_disable() override { swipe_.forget(); }

    void next_btn_click();
    void pre_btn_click();
    void off_panels();
    // Shows page `PanelNo`; a page out of range shows the nearest one instead.
    void CheckLoackUnlock(int PanelNo);
    // Reads the first touch (the mouse when no finger is down); a sideways swipe turns the page.
    void Swipe();

    // The page that holds the highest open level, by the rule the grid opens with.
    static int opening_page(float panel_no, int total_panels);

  private:
    void show_slot(int slot, int level, int open);
    void turn_page(const char* trigger);

    SwipeReader swipe_;
};

}  // namespace holdout
