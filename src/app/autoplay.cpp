#include "app/autoplay.h"

#include <cmath>
#include <limits>

#include "hud/in_game_gui.h"
#include "hud/touch_look_area.h"
#include "level/game_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/weapon.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

constexpr int kTapFinger = 21;
constexpr int kLookFinger = 20;
constexpr Vec2 kLookAnchor{560, 420};  // canvas point on the empty part of the view
constexpr float kLookRange = 150.f;      // canvas units the finger travels before it is lifted
constexpr float kMaxTurn = 6.f;          // degrees per frame, as quick as a deliberate swipe

SceneObject* find(World& world, const std::string& path) {
    if (Scene* s = world.scenes().active_scene())
        if (SceneObject* o = s->find(path)) return o;
    return nullptr;
}

bool shown(World& world, const std::string& path) {
    SceneObject* o = find(world, path);
    return o && o->active_in_hierarchy();
}

float wrap_degrees(float d) {
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    return d;
}

}  // namespace

bool AutoplayBot::tap(World& world, const std::string& path) {
    SceneObject* o = find(world, path);
    if (!o || !o->active_in_hierarchy() || tap_pending_) return false;
    Button* b = o->get_component<Button>();
    if (b && !b->interactable) return false;
    auto rect = ui_rect(*o);
    if (!rect) return false;
    tap_at_ = canvas_to_screen(world, rect->center());
    world.input().touch_down(kTapFinger, tap_at_);
    tap_pending_ = true;
    wait_frames_ = 6;  // let the screen react before the next decision
    return true;
}

void AutoplayBot::look(World& world, Vec2 degrees) {
    // Drag as far as the scene's own look area turns the view by `degrees`.
    if (!look_area_)
        if (SceneObject* area = find(world, "hud/look_area")) look_area_ = Ref<TouchLookArea>(area->get_component<TouchLookArea>());
    TouchLookArea* look_area = look_area_.get();
    if (!look_area || look_area->degrees_per_unit <= 0.f) return;
    Vec2 canvas = degrees * (1.f / look_area->degrees_per_unit);
    Input& input = world.input();
    if (!look_down_ || (look_at_ - kLookAnchor).length() > kLookRange) {
        release_look(world);
        look_at_ = kLookAnchor;
        input.touch_down(kLookFinger, canvas_to_screen(world, look_at_));
        look_down_ = true;
        // The first few units of a fresh drag only tell a drag from a tap.
        return;
    }
    look_at_ = look_at_ + canvas;
    input.touch_move(kLookFinger, canvas_to_screen(world, look_at_));
}

void AutoplayBot::release_look(World& world) {
    if (!look_down_) return;
    world.input().touch_up(kLookFinger, canvas_to_screen(world, look_at_));
    look_down_ = false;
}

void AutoplayBot::hold_key(World& world, int key, bool down) {
    world.input().key_event(static_cast<Key>(key), down);
}

bool AutoplayBot::before_frame(World& world) {
    if (missions_left_ <= 0) return false;
    world.input().begin_frame();
    if (tap_pending_) {
        world.input().touch_up(kTapFinger, tap_at_);
        tap_pending_ = false;
        return true;
    }
    if (wait_frames_ > 0) {
        --wait_frames_;
        return true;
    }
    Scene* scene = world.scenes().active_scene();
    if (scene && scene->name() == "1") {
        in_level(world);
    } else {
        in_menus(world);
    }
    return missions_left_ > 0;
}

void AutoplayBot::in_menus(World& world) {
    if (tap(world, "consent_dialog/accept")) return;
    if (!shown(world, "loading_panel")) tap(world, "main_menu_panel/play");
}

void AutoplayBot::in_level(World& world) {
    if (shown(world, "loading_panel")) return;
    if (tap(world, "armour_panel/window/ok")) return;
    for (int n = 1; n < 100; ++n)
        if (shown(world, "gift_panel_" + std::to_string(n)) &&
            tap(world, "gift_panel_" + std::to_string(n) + "/window/ok"))
            return;
    if (shown(world, "level_success_panel")) {
        finish_mission(world, true);
        if (missions_left_ > 0) tap(world, "level_success_panel/window/next");
        return;
    }
    if (shown(world, "level_fail_panel")) {
        finish_mission(world, false);
        if (missions_left_ > 0) tap(world, "level_fail_panel/window/restart");
        return;
    }
    if (shown(world, "store_panel") && tap(world, "store_panel/window/back")) return;
    if (shown(world, "start_panel")) {
        if (tap(world, "start_panel/window/start")) {
            in_mission_ = true;
            mission_level_ = GameManager::level_no;
            coins_before_ = read_count(world.prefs(), counts::kCoins);
            started_at_ = world.clock().time();
            unseen_since_ = started_at_;
        }
        return;
    }
    if (shown(world, "tutorial/second") && tap(world, "hud/weapon_switch")) return;
    ObjectRef player = world.find_with_tag("Player");
    if (!player) return;
    // Automatic fire needs a gun in hand.
    auto* controller = player->get_component<PlayerController>();
    Weapon* weapon = controller ? controller->current_weapon() : nullptr;
    if (weapon && weapon->is_knife() && tap(world, "hud/weapon_switch")) return;
    fight(world, *player);
}

void AutoplayBot::fight(World& world, SceneObject& player) {
    auto* controller = player.get_component<PlayerController>();
    if (!controller || controller->is_dead()) return;
    if (controller->health_percent() < 55 && world.prefs().get_int(keys::kMedicPackCount) > 0 &&
        tap(world, "hud_items/ingame_penel/medic_kit"))
        return;

    Vec3 eye = player.position() + Vec3{0, controller->eye_height(), 0};
    SceneObject* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const ObjectRef& enemy : world.find_all_with_tag("Flesh")) {
        auto* damage = enemy->get_component<EnemyDamage>();
        if (!damage || damage->is_dead()) continue;
        float d = distance(enemy->position(), player.position());
        if (d < best) {
            best = d;
            target = enemy.get();
        }
    }
    if (!target) {
        release_look(world);
        return;
    }
    Vec3 aim = target->position() + Vec3{0, 1.25f, 0} - eye;
    float yaw = std::atan2(aim.x, aim.z) / kDegToRad;
    float pitch = std::atan2(aim.y, std::sqrt(aim.x * aim.x + aim.z * aim.z)) / kDegToRad;
    Vec2 turn{wrap_degrees(yaw - controller->yaw()), pitch - controller->pitch()};
    turn.x = std::clamp(turn.x, -kMaxTurn, kMaxTurn);
    turn.y = std::clamp(turn.y, -kMaxTurn, kMaxTurn);
    look(world, turn);

    // Walk towards a soldier hidden behind cover; stand and shoot at one in sight.
    // A glance every tenth of a second is as often as a player would reconsider.
    double now = world.clock().time();
    if (world.clock().frame_count() % 6 == 0) {
        RaycastHit hit;
        if (!world.physics().raycast(eye, aim, aim.length() - 0.6f, hit, layer_bit(layers::kObstacle)))
            unseen_since_ = now;
    }
    bool in_sight = now - unseen_since_ < 0.2;
    bool walk = (!in_sight && now - unseen_since_ > 1.5) || best > 45.f;
    if (walk != walking_) {
        hold_key(world, static_cast<int>(Key::W), walk);
        walking_ = walk;
    }
}

void AutoplayBot::finish_mission(World& world, bool won) {
    if (!in_mission_) return;
    in_mission_ = false;
    release_look(world);
    if (walking_) hold_key(world, static_cast<int>(Key::W), false);
    walking_ = false;
    ++played_;
    if (won) ++won_;
    --missions_left_;
    int coins = read_count(world.prefs(), counts::kCoins) - coins_before_;
    std::fprintf(report_, "level %d: %s, kills %d, coins %d, %.1f s\n", mission_level_, won ? "won" : "lost",
                 GameManager::soldier_killed.get(), coins, world.clock().time() - started_at_);
    std::fflush(report_);
}

}  // namespace holdout
