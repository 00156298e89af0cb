#pragma once
// `pvpMode`: a carousel of entries, three in view (left, centre, right) and two waiting at the
// outer slots. Next and previous rotate it, wrapping at both ends; the entry that comes to the
// centre is highlighted and its language applied, and its index is stored as "languageCount".
// The same component turns a sideways swipe into the previous or next weapon of the armory.

#include <cstdint>
#include <vector>

#include "menus/swipe_reader.h"
#include "menus/weapon_selection.h"
#include "platform/engine/scene_object.h"

namespace holdout {

// A colour as four bytes, as scene data gives it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color to_color() const { return Color::rgba(r, g, b, a); }
};

class pvpMode final : public Component {
  public:
    float speed = 0.1f;  // of the remaining slide per frame, held to 0 … 1
    Ref<weapon_selection> Weapon_Selection;
    ObjectRef leftImage, centerImage, rightImage;  // slot markers: where the shown entries go
    ObjectRef hopeLeftImage, hopeRightImage;       // slot markers of the hidden outer entries
    int hopeLeft = 0, left = 0, center = 0, right = 0, hopeRight = 0;
    std::vector<ObjectRef> map;  // the entries; index 0 holds none
    int count = 0;               // the index wanted in the centre
    Color32 Selected, UnSelected;
    Vec2 firstPressPos, secondPressPos, currentSwipe;

    void on_enable() override;
    void on_disable() override { swipe_.forget(); }
    void update() override;

    void NextMap();
    void PreMap();
    void LevelsPosition();
    // Reads the first touch; a sideways swipe shows the armory's previous or next weapon.
    void Swipe();
    // Forgets a press under way, so that its release is no swipe (a drag that turns a model).
    void forget_swipe() { swipe_.forget(); }

  private:
    int entries() const { return static_cast<int>(map.size()); }
    void slide_toward(int entry, const ObjectRef& marker, float t);
    void colour_entry(int entry, Color32 colour);
    void click();

    SwipeReader swipe_;
};

}  // namespace holdout
