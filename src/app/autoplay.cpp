#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hud/in_game_gui.h"
#include "hud/touch_look_area.h"
#include "level/game_manager.h"
#include "menus/level_next_controller.h"
#include "menus/level_unlocked_handler.h"
#include "menus/mission_sel_locking.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/nav_grid.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_manager.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

constexpr int kTapFinger = 21;
constexpr int kLookFinger = 20;
constexpr int kFireFinger = 22;
constexpr Vec2 kLookAnchor{560, 420};     // canvas point on the empty part of the view
constexpr float kLookRange = 150.f;       // canvas units the finger travels before it is lifted
constexpr float kChestHeight = 1.25f;     // metres above a soldier's feet
constexpr double kSightMemory = 0.2;      // seconds a soldier counts as in sight after a glance saw him
constexpr double kNewSighting = 0.5;      // seconds out of sight after which a sighting is new
constexpr double kSeekAfter = 1.5;        // seconds out of sight before it goes looking
constexpr float kApproachBeyond = 45.f;   // metres: farther soldiers are walked to, seen or not
constexpr float kWaypointReached = 0.8f;  // metres
constexpr double kReplanPeriod = 1.0;     // seconds between searches of the walk grid
constexpr float kGoalMoved = 2.f;         // metres the soldier may move before the way is searched again
constexpr float kWalkWithin = 60.f;       // degrees off the way within which it walks while turning
constexpr double kProgressPeriod = 1.5;   // seconds between checks that walking gets it anywhere
constexpr float kLeastProgress = 0.5f;    // metres per check; less is stuck
constexpr double kSeekWhenStuck = 3.0;    // seconds it follows the grid after being stuck
constexpr double kPressSeconds = 0.08;    // a press of FIRE with a single-shot weapon
constexpr int kSettleFrames = 6;          // frames it gives a scene that has just come in

SceneObject* find(World& world, std::string_view path) {
    if (Scene* s = world.scenes().active_scene())
        if (SceneObject* o = s->find(path)) return o;
    return nullptr;
}

bool shown(World& world, std::string_view path) {
    SceneObject* o = find(world, path);
    return o && o->active_in_hierarchy();
}

float wrap_degrees(float d) {
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    return d;
}

float flat_distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

bool AutoplayBot::tap(World& world, std::string_view path) {
    return tap(world, find(world, path));
}

bool AutoplayBot::tap(World& world, SceneObject* o) {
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
        if (SceneObject* area = find(world, names::kLookArea))
            look_area_ = Ref<TouchLookArea>(area->get_component<TouchLookArea>());
    TouchLookArea* look_area = look_area_.get();
    if (!look_area || look_area->degrees_per_unit <= 0.f) return;
    // The drag is what the player's own settings and the zoom turn into `degrees`.
    Vec2 gain{1.f, 1.f};
    if (PlayerController* player = look_area->player.get()) gain = player->look_gain();
    if (gain.x == 0.f || gain.y == 0.f) return;
    Vec2 canvas{degrees.x / (look_area->degrees_per_unit * gain.x),
                degrees.y / (look_area->degrees_per_unit * gain.y)};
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

void AutoplayBot::hold_fire(World& world, bool down) {
    if (down == fire_down_) return;
    if (down) {
        SceneObject* button = find(world, "hud/fire");
        if (!button || !button->active_in_hierarchy()) return;
        auto rect = ui_rect(*button);
        if (!rect) return;
        fire_at_ = canvas_to_screen(world, rect->center());
        world.input().touch_down(kFireFinger, fire_at_);
    } else {
        world.input().touch_up(kFireFinger, fire_at_);
    }
    fire_down_ = down;
}

void AutoplayBot::walk(World& world, bool on) {
    if (on == walking_) return;
    world.input().key_event(Key::W, on);
    walking_ = on;
}

float AutoplayBot::gaussian() {
    // Box and Muller: two uniform draws make one normally distributed value.
    float u = std::max(random_.value(), 1e-6f);
    return std::sqrt(-2.f * std::log(u)) * std::cos(2.f * kPi * random_.value());
}

bool AutoplayBot::before_frame(World& world) {
    if (missions_left_ <= 0) return false;
    if (in_mission_) watch_player(world);
    if (tap_pending_) {
        world.input().touch_up(kTapFinger, tap_at_);
        tap_pending_ = false;
        return true;
    }
    if (scene_came_in(world)) wait_frames_ = kSettleFrames;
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

// A scene that has just come in has started but not yet been updated, and its panels may still be
// on their way in: a player's first tap comes a moment later. The bot looks once it has settled.
bool AutoplayBot::scene_came_in(World& world) {
    Scene* scene = world.scenes().active_scene();
    SceneObject* root = scene && !scene->roots().empty() ? scene->roots().front().get() : nullptr;
    if (root == scene_root_.get()) return false;
    scene_root_ = ObjectRef(root);
    return true;
}

void AutoplayBot::in_menus(World& world) {
    if (tap(world, names::kConsentAccept)) return;
    if (shown(world, names::kLoadingPanel)) return;
    if (shown(world, names::kLevelGrid)) {
        choose_level(world);
        return;
    }
    tap(world, names::kPlayButton);
}

// Plays the highest open level, as a player going through the missions would: taps its button
// on the grid, turning the page until it shows.
void AutoplayBot::choose_level(World& world) {
    SceneObject* grid_object = find(world, names::kLevelGrid);
    auto* grid = grid_object ? grid_object->get_component<level_next_controller>() : nullptr;
    if (!grid) return;
    int wanted = std::clamp(read_count(world.prefs(), counts::kLevelsUnlocked), 1,
                            mission_sel_locking::levels_in_mission);
    for (const ObjectRef& button : grid->unlocked_levels) {
        SceneObject* o = button.get();
        auto* level = o ? o->get_component<LevelUnlockedHandler>() : nullptr;
        if (level && o->active_in_hierarchy() && level->MyLevel == wanted) {
            tap(world, o);
            return;
        }
    }
    tap(world, names::kLevelGridNext);
}

void AutoplayBot::in_level(World& world) {
    if (shown(world, names::kLoadingPanel)) return;
    if (tap(world, names::kArmourOkButton)) return;
    // The prompts after a won mission: the bot declines them as a hurried player would.
    if (tap(world, names::kRateQuestionNoButton) || tap(world, names::kRateRequestCloseButton) ||
        tap(world, names::kShareOfferCloseButton) || tap(world, names::kShareRewardOkButton))
        return;
    for (int n = 1; n < 100; ++n)
        if (shown(world, names::gift_panel(n)) && tap(world, names::gift_panel_ok_button(n))) return;
    if (shown(world, names::kLevelSuccessPanel)) {
        finish_mission(world, true);
        if (missions_left_ > 0) tap(world, names::kNextButton);
        return;
    }
    if (shown(world, names::kLevelFailPanel)) {
        finish_mission(world, false);
        if (missions_left_ > 0) tap(world, names::kRestartButton);
        return;
    }
    if (shown(world, names::kStorePanel) && tap(world, names::kStoreBackButton)) return;
    if (shown(world, names::kStartPanel)) {
        if (tap(world, names::kStartButton)) {
            in_mission_ = true;
            mission_level_ = GameManager::level_no;
            coins_before_ = read_count(world.prefs(), counts::kCoins);
            started_at_ = world.clock().time();
            hit_points_seen_ = -1.f;
            damage_ = 0.f;
            med_kits_used_ = air_strikes_used_ = 0;
            med_kits_seen_ = read_count(world.prefs(), counts::kMedicPacks);
            air_strikes_seen_ = read_count(world.prefs(), counts::kAirStrikes);
            seen_at_ = started_at_ - kNewSighting;
            lost_at_ = started_at_;
            target_ = {};
            fighting_ = false;
        }
        return;
    }
    if (shown(world, names::kSecondTutorial) && tap(world, names::kWeaponSwitchButton)) return;
    ObjectRef player = world.find_with_tag(tags::kPlayer);
    if (!player) return;
    auto* controller = player->get_component<PlayerController>();
    if (!controller) return;
    if (wants_another_weapon(*player) && tap(world, names::kWeaponSwitchButton)) return;
    if (set_auto_fire(world)) return;
    fight(world, *player, *controller);
}

// Automatic fire and the FIRE button need a gun with rounds in hand. The bot holds the first
// such gun of the player's order (the rifle, while it has rounds): a gun left in hand by the
// mission before, the knife or a spent gun make it switch on.
bool AutoplayBot::wants_another_weapon(SceneObject& player) {
    auto* controller = player.get_component<PlayerController>();
    auto* manager = player.get_component<WeaponManager>();
    Weapon* weapon = controller ? controller->current_weapon() : nullptr;
    if (!weapon || !manager) return false;
    for (const Ref<Weapon>& w : manager->weapons) {
        Weapon* candidate = w.get();
        if (!candidate || !candidate->owned || candidate->is_knife()) continue;
        if (candidate->ammo_in_clip() > 0 || candidate->reserve_ammo() > 0 || candidate->is_reloading())
            return candidate != weapon;
    }
    return false;
}

// Turns the AUTO FIRE switch to the profile's choice; true when it tapped it.
bool AutoplayBot::set_auto_fire(World& world) {
    bool on = world.prefs().get_int(keys::kAutoShoot, 1) != 0;
    if (on == profile_.auto_fire) return false;
    return tap(world, names::kAutoFireButton);
}

SceneObject* AutoplayBot::nearest_soldier(World& world, Vec3 from, float& distance_out) const {
    SceneObject* nearest = nullptr;
    distance_out = std::numeric_limits<float>::max();
    for (const ObjectRef& enemy : world.find_all_with_tag(tags::kFlesh)) {
        auto* damage = enemy->get_component<EnemyDamage>();
        if (!damage || damage->is_dead()) continue;
        float d = distance(enemy->position(), from);
        if (d < distance_out) {
            distance_out = d;
            nearest = enemy.get();
        }
    }
    return nearest;
}

bool AutoplayBot::in_line_of_sight(World& world, Vec3 eye, const SceneObject& soldier) {
    Vec3 to = soldier.position() + Vec3{0, kChestHeight, 0} - eye;
    RaycastHit hit;
    return !world.physics().raycast(eye, to, to.length() - 0.6f, hit, layer_bit(layers::kObstacle));
}

void AutoplayBot::saw_target(double now) {
    if (new_target_ || now - seen_at_ > kNewSighting) {
        // A soldier just seen: a moment before it acts, then a first turn that lands off him.
        react_until_ = now + profile_.reaction_seconds;
        float angle = random_.range(0.f, 2.f * kPi);
        aim_offset_ = Vec2{std::cos(angle), std::sin(angle) * 0.5f} * profile_.first_aim_error;
    }
    seen_at_ = now;
    new_target_ = false;
}

// The nearest soldier in the open within the bot's view.
SceneObject* AutoplayBot::soldier_in_view(World& world, Vec3 eye, const PlayerController& controller) const {
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const ObjectRef& enemy : world.find_all_with_tag(tags::kFlesh)) {
        auto* damage = enemy->get_component<EnemyDamage>();
        if (!damage || damage->is_dead()) continue;
        Vec3 to = enemy->position() - eye;
        float off = wrap_degrees(std::atan2(to.x, to.z) / kDegToRad - controller.yaw());
        float d = to.length();
        if (std::abs(off) > profile_.notice_cone || d >= best || !in_line_of_sight(world, eye, *enemy))
            continue;
        best = d;
        nearest = enemy.get();
    }
    return nearest;
}

// The soldier it fights now. A bot that knows where everyone is takes the nearest; one that must
// see them keeps the soldier it fights while he is in sight, else takes one it notices.
SceneObject* AutoplayBot::pick_target(World& world, Vec3 eye, const PlayerController& controller,
                                      bool glancing) {
    float distance = 0.f;
    if (profile_.notice_cone >= 180.f) return nearest_soldier(world, eye, distance);
    SceneObject* current = target_.get();
    auto* damage = current ? current->get_component<EnemyDamage>() : nullptr;
    if (damage && damage->is_dead()) current = nullptr;
    if (!glancing || (current && world.clock().time() - seen_at_ < kSeekAfter)) return current;
    return soldier_in_view(world, eye, controller);
}

// With no soldier in view: turn and look, then walk to the nearest one the radar shows.
void AutoplayBot::look_around(World& world, SceneObject& player, const PlayerController& controller) {
    hold_fire(world, false);
    float distance = 0.f;
    SceneObject* nearest = nearest_soldier(world, player.position(), distance);
    if (!nearest) {
        release_look(world);
        walk(world, false);
        return;
    }
    double now = world.clock().time();
    if (now - lost_at_ < profile_.scan_seconds) {
        walk(world, false);
        aim(world, controller, {controller.yaw() + profile_.scan_speed * world.clock().delta_time(), 0.f},
            true);
        return;
    }
    seek(world, player, controller, nearest->position());
}

void AutoplayBot::wander_aim(float dt) {
    if (profile_.aim_wander <= 0.f && profile_.first_aim_error <= 0.f) return;
    // Drifts back to the soldier over aim_wander_seconds while straying about him by aim_wander.
    float tau = std::max(profile_.aim_wander_seconds, 0.05f);
    float kick = profile_.aim_wander * std::sqrt(2.f * dt / tau);
    aim_offset_ = aim_offset_ * (1.f - std::min(1.f, dt / tau)) + Vec2{gaussian(), gaussian() * 0.5f} * kick;
}

void AutoplayBot::aim(World& world, const PlayerController& controller, View wanted, bool steady) {
    Vec2 error{wrap_degrees(wanted.yaw - controller.yaw()), wanted.pitch - controller.pitch()};
    Vec2 turn = error;
    if (profile_.correction_rate > 0.f && !steady)
        turn = error * std::min(1.f, profile_.correction_rate * world.clock().delta_time());
    turn.x = std::clamp(turn.x, -profile_.max_turn, profile_.max_turn);
    turn.y = std::clamp(turn.y, -profile_.max_turn, profile_.max_turn);
    look(world, turn);
}

bool AutoplayBot::stuck(double now, Vec3 position) {
    if (!walking_) {
        progress_from_ = position;
        progress_checked_at_ = now;
        return false;
    }
    if (now - progress_checked_at_ < kProgressPeriod) return false;
    bool none = flat_distance(position, progress_from_) < kLeastProgress;
    progress_from_ = position;
    progress_checked_at_ = now;
    return none;
}

void AutoplayBot::seek(World& world, SceneObject& player, const PlayerController& controller, Vec3 goal) {
    Vec3 pos = player.position();
    double now = world.clock().time();
    NavGrid* nav = world.service<NavGrid>();
    if (nav && (now >= replan_at_ || flat_distance(goal, path_goal_) > kGoalMoved)) {
        if (!nav->find_path(pos, goal, path_)) path_.clear();
        path_next_ = 0;
        path_goal_ = goal;
        replan_at_ = now + kReplanPeriod;
    }
    while (path_next_ < path_.size() && flat_distance(path_[path_next_], pos) < kWaypointReached)
        ++path_next_;
    Vec3 next = path_next_ < path_.size() ? path_[path_next_] : goal;
    Vec3 to = next - pos;
    View wanted{std::atan2(to.x, to.z) / kDegToRad, 0.f};
    aim(world, controller, wanted, false);
    walk(world, std::abs(wrap_degrees(wanted.yaw - controller.yaw())) < kWalkWithin);
}

void AutoplayBot::trigger(World& world, const PlayerController& controller, float aim_error) {
    if (profile_.auto_fire) return;
    double now = world.clock().time();
    Weapon* weapon = controller.current_weapon();
    bool on_soldier = weapon && aim_error < profile_.fire_cone;
    if (!weapon || weapon->stats.automatic) {
        hold_fire(world, on_soldier);
        return;
    }
    // A single-shot weapon fires once a press: press and let go.
    if (fire_down_) {
        if (now >= release_at_) hold_fire(world, false);
    } else if (on_soldier && now >= next_press_at_) {
        hold_fire(world, true);
        release_at_ = now + kPressSeconds;
        next_press_at_ = now + profile_.tap_interval;
    }
}

void AutoplayBot::fight(World& world, SceneObject& player, PlayerController& controller) {
    health_ = std::max(0, controller.health_percent());
    if (controller.is_dead()) {
        hold_fire(world, false);
        return;
    }
    if (health_ < profile_.medic_kit_below && world.prefs().get_int(keys::kMedicPackCount) > 0 &&
        tap(world, names::kMedicKitButton))
        return;

    double now = world.clock().time();
    Vec3 eye = player.position() + Vec3{0, controller.eye_height(), 0};
    // A glance every tenth of a second is as often as a player would reconsider.
    bool glancing = world.clock().frame_count() % 6 == 0;
    SceneObject* target = pick_target(world, eye, controller, glancing);
    if (stuck(now, player.position())) {
        seek_until_ = now + kSeekWhenStuck;
        replan_at_ = now;
    }
    if (!target) {
        if (fighting_) lost_at_ = now;
        fighting_ = false;
        target_ = {};
        look_around(world, player, controller);
        return;
    }
    bool switched = target != target_.get();
    if (switched) {
        target_ = ObjectRef(target);
        fighting_ = true;
        seen_at_ = std::min(seen_at_, now - kSightMemory);
        new_target_ = true;
        path_.clear();
        replan_at_ = now;
    }
    if ((switched || glancing) && in_line_of_sight(world, eye, *target)) saw_target(now);
    if (reacting(now)) {
        hold_fire(world, false);
        return;
    }

    float best = distance(target->position(), player.position());
    bool in_sight = now - seen_at_ < kSightMemory;
    if ((!in_sight && now - seen_at_ > kSeekAfter) || now < seek_until_) {
        hold_fire(world, false);
        seek(world, player, controller, target->position());
        return;
    }
    path_.clear();
    Vec3 to = target->position() + Vec3{0, kChestHeight, 0} - eye;
    View soldier{std::atan2(to.x, to.z) / kDegToRad, std::atan2(to.y, std::hypot(to.x, to.z)) / kDegToRad};
    wander_aim(world.clock().delta_time());
    aim(world, controller, {soldier.yaw + aim_offset_.x, soldier.pitch + aim_offset_.y}, false);
    walk(world, best > kApproachBeyond);
    float aim_error =
        std::hypot(wrap_degrees(soldier.yaw - controller.yaw()), soldier.pitch - controller.pitch());
    trigger(world, controller, in_sight ? aim_error : std::numeric_limits<float>::max());
}

// Counts the hit points the player loses and the items spent, frame by frame. A med kit heals
// in the frame it is used: what it gave back is added, so that a hit in the same frame counts.
void AutoplayBot::watch_player(World& world) {
    int med_kits = read_count(world.prefs(), counts::kMedicPacks);
    int air_strikes = read_count(world.prefs(), counts::kAirStrikes);
    int kits_spent = std::max(0, med_kits_seen_ - med_kits);
    med_kits_used_ += kits_spent;
    air_strikes_used_ += std::max(0, air_strikes_seen_ - air_strikes);
    med_kits_seen_ = med_kits;
    air_strikes_seen_ = air_strikes;
    ObjectRef player = world.find_with_tag(tags::kPlayer);
    auto* controller = player ? player->get_component<PlayerController>() : nullptr;
    if (!controller) return;
    float now = controller->hit_points();
    if (hit_points_seen_ >= 0.f) {
        float healed = std::min(kits_spent * PlayerController::kMedicKitHealth,
                                std::max(0.f, controller->max_hit_points() - hit_points_seen_));
        damage_ += std::max(0.f, hit_points_seen_ + healed - now);
    }
    hit_points_seen_ = now;
}

void AutoplayBot::finish_mission(World& world, bool won) {
    if (!in_mission_) return;
    in_mission_ = false;
    release_look(world);
    walk(world, false);
    hold_fire(world, false);
    target_ = {};
    path_.clear();
    seek_until_ = 0.0;
    ++played_;
    if (won) ++won_;
    --missions_left_;
    last_won_ = won;
    last_seconds_ = world.clock().time() - started_at_;
    MissionResult result;
    result.level = mission_level_;
    result.won = won;
    result.kills = GameManager::soldier_killed.get();
    result.coins = read_count(world.prefs(), counts::kCoins) - coins_before_;
    result.seconds = last_seconds_;
    result.health = health_;
    result.damage = static_cast<int>(std::lround(damage_));
    result.med_kits = med_kits_used_;
    result.air_strikes = air_strikes_used_;
    result.bot = profile_.name;
    results_.push_back(as_printed(result));
    std::fprintf(report_, "%s\n", mission_line(result).c_str());
    std::fflush(report_);
}

}  // namespace holdout
