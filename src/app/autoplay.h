#pragma once
// A bot that plays missions through the real interface: it taps the buttons a player taps,
// drags the view with a finger, walks with the keyboard, and fires as its profile says: the
// expert lets automatic fire shoot, the novice holds the FIRE button itself.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/bot_profile.h"
#include "app/mission_result.h"
#include "hud/touch_look_area.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/random.h"

namespace holdout {

class World;
class SceneObject;
class PlayerController;

class AutoplayBot {
  public:
    AutoplayBot(int missions, std::FILE* report, BotProfile profile = expert_profile(), uint64_t seed = 1)
        : missions_left_(missions), report_(report), profile_(std::move(profile)), random_(seed) {}

    // Called once before every frame step, in an input frame already begun; false once every
    // mission has been played.
    bool before_frame(World& world);
    int missions_played() const { return played_; }
    int missions_won() const { return won_; }
    // The outcome of the mission played last.
    bool last_won() const { return last_won_; }
    int last_health() const { return health_; }
    double last_seconds() const { return last_seconds_; }
    // Every mission played, in order, as its line gives it.
    const std::vector<MissionResult>& results() const { return results_; }
    const BotProfile& profile() const { return profile_; }

  private:
    struct View {
        float yaw = 0.f, pitch = 0.f;  // degrees
    };

    bool scene_came_in(World& world);
    void in_menus(World& world);
    void choose_level(World& world);
    void in_level(World& world);
    static bool wants_another_weapon(SceneObject& player);
    bool set_auto_fire(World& world);
    void fight(World& world, SceneObject& player, PlayerController& controller);
    SceneObject* nearest_soldier(World& world, Vec3 from, float& distance_out) const;
    SceneObject* pick_target(World& world, Vec3 eye, const PlayerController& controller, bool glancing);
    SceneObject* soldier_in_view(World& world, Vec3 eye, const PlayerController& controller) const;
    static bool in_line_of_sight(World& world, Vec3 eye, const SceneObject& soldier);
    void saw_target(double now);
    void look_around(World& world, SceneObject& player, const PlayerController& controller);
    bool reacting(double now) const { return now < react_until_; }
    void aim(World& world, const PlayerController& controller, View wanted, bool steady);
    void seek(World& world, SceneObject& player, const PlayerController& controller, Vec3 goal);
    void wander_aim(float dt);
    bool stuck(double now, Vec3 position);
    void trigger(World& world, const PlayerController& controller, float aim_error);
    void watch_player(World& world);
    void finish_mission(World& world, bool won);
    bool tap(World& world, std::string_view path);
    bool tap(World& world, SceneObject* object);
    void look(World& world, Vec2 degrees);
    void release_look(World& world);
    void hold_fire(World& world, bool down);
    void walk(World& world, bool on);
    float gaussian();

    int missions_left_;
    std::FILE* report_;
    BotProfile profile_;
    Random random_;  // its own, so that the game's draws do not depend on the bot
    int played_ = 0, won_ = 0;
    bool last_won_ = false;
    double last_seconds_ = 0.0;
    // A tap presses on one frame and releases on the next.
    bool tap_pending_ = false;
    Vec2 tap_at_;
    int wait_frames_ = 0;
    ObjectRef scene_root_;  // a root of the scene it last looked at
    // The view finger rests on an empty part of the screen and drags from there.
    bool look_down_ = false;
    Ref<TouchLookArea> look_area_;  // the level's, found again after each scene load
    Vec2 look_at_;
    bool walking_ = false;
    // The finger on FIRE, for a bot that fires by hand.
    bool fire_down_ = false;
    Vec2 fire_at_;
    double next_press_at_ = 0.0;
    double release_at_ = 0.0;
    // The soldier it fights: when it last saw him, and the stray of its aim around him.
    ObjectRef target_;
    double seen_at_ = -1e9;
    double unseen_since_ = 0.0;
    double react_until_ = 0.0;
    bool new_target_ = false;  // its first sighting is a new one, however recent the last
    bool fighting_ = false;    // it has a soldier to fight
    double lost_at_ = 0.0;     // when it last lost its soldier, or the mission began
    Vec2 aim_offset_;          // degrees, yaw and pitch
    // The way to a soldier out of sight, on the walk grid.
    std::vector<Vec3> path_;
    size_t path_next_ = 0;
    Vec3 path_goal_;
    double replan_at_ = 0.0;
    double seek_until_ = 0.0;  // follows the grid even with the soldier in sight (it was stuck)
    Vec3 progress_from_;
    double progress_checked_at_ = 0.0;
    // The mission in progress.
    bool in_mission_ = false;
    int mission_level_ = 0;
    int coins_before_ = 0;
    int health_ = 0;
    double started_at_ = 0.0;
    // What the mission cost, watched every frame: hit points lost and items spent.
    float hit_points_seen_ = -1.f;  // below zero: no player seen yet in this mission
    float damage_ = 0.f;
    int med_kits_seen_ = 0, air_strikes_seen_ = 0;
    int med_kits_used_ = 0, air_strikes_used_ = 0;
    std::vector<MissionResult> results_;
};

}  // namespace holdout
