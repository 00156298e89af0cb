// Each weapon's model in its armory card, seen as the renderer draws it: it fills the card's
// model frame, centred, and no part of it leaves the frame at any turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "game_fixture.h"
#include "menus/weapon_card_model.h"
#include "menus/weapon_selection.h"
#include "platform/engine/mesh.h"
#include "platform/engine/ui/ui_tree.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

constexpr int kTurnsLookedAt = 72;  // every 5 degrees: the player sees every turn

struct Seen {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;  // canvas pixels
    void add(Vec2 p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
};

void meshes_under(const SceneObject& o, std::unordered_set<const std::vector<Vec3>*>& out) {
    if (const auto* r = o.get_component<MeshRenderer>(); r && r->mesh) out.insert(&r->mesh->positions);
    for (const auto& child : o.children()) meshes_under(*child, out);
}

class ArmoryModelFitTest : public GameTest {
  protected:
    // Where the model's triangles land on the canvas in the frame drawn last, by the draw list
    // and the camera's own projection.
    void add_drawn(const SceneObject& model, Seen& seen) const {
        std::unordered_set<const std::vector<Vec3>*> meshes;
        meshes_under(model, meshes);
        DrawList frame;
        collect_world(*world_, frame);
        ASSERT_TRUE(frame.has_camera);
        const Vec2 canvas = ui_canvas_size(*world_);
        const float tan_half = std::tan(frame.camera.field_of_view * 3.14159265f / 360.f);
        const Quat into_eye = frame.camera.rotation.inverse();
        for (const MeshDrawItem& item : frame.meshes) {
            if (!meshes.count(item.positions)) continue;
            const float* m = item.model;
            for (Vec3 v : *item.positions) {
                const Vec3 w{m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
                             m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                             m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
                const Vec3 e = into_eye * (w - frame.camera.position);
                ASSERT_GT(e.z, 0.f);
                const float half = canvas.y * 0.5f;
                seen.add(
                    {canvas.x * 0.5f + e.x / (e.z * tan_half) * half, half + e.y / (e.z * tan_half) * half});
            }
        }
    }

    // The shipped game's armory, opened from the main menu.
    weapon_selection& open_armory() {
        make_world(shipped_game_config());
        load(kMainMenuScene);
        step(2);
        tap(std::string(names::kArmoryButton));
        return *find(std::string(names::kWeaponPanel))->get_component<weapon_selection>();
    }

    // Turns the model of `view` through a whole turn and checks what is seen against its frame.
    void expect_filled_and_inside(SceneObject& view, const std::string& frame_path) {
        auto* shown = view.get_component<weapon_card_model>();
        ASSERT_NE(shown, nullptr);
        const SceneObject* frame_object = view.find(frame_path);
        ASSERT_NE(frame_object, nullptr);
        const auto frame = ui_rect(*frame_object);
        ASSERT_TRUE(frame);
        Seen seen;
        for (int k = 0; k < kTurnsLookedAt; ++k) {
            shown->turn_speed = 0.f;
            shown->yaw = 360.f * static_cast<float>(k) / kTurnsLookedAt;
            step();
            add_drawn(*shown->model.get(), seen);
        }
        constexpr float kSlack = 1.f;  // canvas pixels
        EXPECT_GE(seen.left, frame->x - kSlack);
        EXPECT_LE(seen.right, frame->x + frame->w + kSlack);
        EXPECT_GE(seen.bottom, frame->y - kSlack);
        EXPECT_LE(seen.top, frame->y + frame->h + kSlack);
        // The side that binds is filled; the model stands in the middle of the other.
        const float fill = std::max((seen.right - seen.left) / frame->w, (seen.top - seen.bottom) / frame->h);
        EXPECT_GT(fill, 0.9f);
        const float below = seen.bottom - frame->y, above = frame->y + frame->h - seen.top;
        const float beside_left = seen.left - frame->x, beside_right = frame->x + frame->w - seen.right;
        EXPECT_NEAR(below, above, 0.04f * frame->h);
        EXPECT_NEAR(beside_left, beside_right, 0.04f * frame->w);
    }
};

TEST_F(ArmoryModelFitTest, EveryWeaponFillsItsCardsFrameCentredAndStaysInsideAtEveryTurn) {
    weapon_selection& panel = open_armory();
    for (int weapon = 1; weapon <= panel.total_weapons; ++weapon) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        panel.next_weapon_btn_click(weapon);
        step();
        SceneObject* card = find(names::weapon_card(weapon));
        ASSERT_NE(card, nullptr);
        expect_filled_and_inside(*card, "window/model_frame");
    }
}

TEST_F(ArmoryModelFitTest, EveryWeaponFillsItsUpgradeViewsFrameAsWell) {
    weapon_selection& panel = open_armory();
    for (int weapon = 1; weapon <= panel.total_weapons; ++weapon) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        panel.next_weapon_btn_click(weapon);
        panel.upgrade_btn_pressed(weapon);
        step();
        SceneObject* view = find("armory/weapons_upgrade/weapon_" + std::to_string(weapon));
        ASSERT_NE(view, nullptr);
        expect_filled_and_inside(*view, "model_frame");
        tap("armory/weapons_upgrade/back");
    }
}

}  // namespace
}  // namespace holdout::test
