// The menu's small signs, a banner's close cross and the armory's page dots, look small and
// take a finger's tap all round them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_fixture.h"
#include "menus/weapon_selection.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_tree.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

constexpr float kFingerReach = 22.f;  // reference pixels from a sign's middle: a 44-pixel target

class TapTargetTest : public GameTest {
  protected:
    void open_menu() {
        make_world(shipped_game_config());
        load(kMainMenuScene);
        step(2);
    }
    // The button a touch at `at` (canvas pixels) reaches, or none.
    SceneObject* button_at(Vec2 at) const {
        for (SceneObject* o = ui_raycast(*world_, at); o; o = o->parent())
            if (o->get_component<Button>()) return o;
        return nullptr;
    }
    void tap_at(Vec2 canvas_point) {
        const Vec2 at = canvas_to_screen(*world_, canvas_point);
        world_->input().touch_down(7, at);
        step();
        world_->input().touch_up(7, at);
        step();
    }
};

struct SignCase {
    const char* what;
    const char* sign;    // what the player sees
    const char* target;  // the button a tap on or near it reaches
    float largest_side;  // the sign's look: no larger than before
};

TEST_F(TapTargetTest, ATapNearASmallSignReachesItsButtonAndTheSignKeepsItsSize) {
    const SignCase cases[] = {
        {"the banner's close cross", "custom_banner/strip/close/cross", "custom_banner/strip/close", 28},
        {"an armory page dot", "armory/weapon_selection/pages/page_3/dot",
         "armory/weapon_selection/pages/page_3", 24},
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.what);
        open_menu();
        tap(std::string(names::kArmoryButton));
        SceneObject* strip = find("custom_banner/strip");
        ASSERT_NE(strip, nullptr);
        strip->set_active(true);
        step();
        SceneObject* sign = find(c.sign);
        ASSERT_NE(sign, nullptr);
        const auto rect = ui_rect(*sign);
        ASSERT_TRUE(rect);
        EXPECT_LE(std::max(rect->w, rect->h), c.largest_side);
        const Vec2 middle = rect->center();
        for (float dx : {-kFingerReach, 0.f, kFingerReach})
            for (float dy : {-kFingerReach, 0.f, kFingerReach}) {
                SceneObject* hit = button_at({middle.x + dx, middle.y + dy});
                EXPECT_EQ(hit, find(c.target)) << "at " << dx << ", " << dy;
            }
    }
}

TEST_F(TapTargetTest, ATapBesideAnArmoryPageDotShowsThatWeapon) {
    open_menu();
    tap(std::string(names::kArmoryButton));
    auto& panel = *find(std::string(names::kWeaponPanel))->get_component<weapon_selection>();
    for (int weapon : {4, 2, 6}) {
        SCOPED_TRACE(weapon);
        const auto dot = ui_rect(
            *find(std::string(names::kWeaponPanel) + "/pages/page_" + std::to_string(weapon) + "/dot"));
        ASSERT_TRUE(dot);
        tap_at({dot->center().x + kFingerReach - 2.f, dot->center().y - kFingerReach + 2.f});
        EXPECT_EQ(panel.current_weapon, weapon);
        EXPECT_TRUE(active(names::weapon_card(weapon)));
        EXPECT_TRUE(
            active(std::string(names::kWeaponPanel) + "/pages/page_" + std::to_string(weapon) + "/current"));
    }
}

}  // namespace
}  // namespace holdout::test
