#pragma once
// A bot that plays missions through the real interface: it taps the buttons a player taps,
// drags the view with a finger, walks with the keyboard and lets automatic fire shoot.

#include <cstdio>
#include <string>

#include "hud/touch_look_area.h"
#include "platform/engine/math.h"

namespace holdout {

class World;
class SceneObject;

class AutoplayBot {
public:
    AutoplayBot(int missions, std::FILE* report) : missions_left_(missions), report_(report) {}

    // Called once before every frame step, in an input frame already begun; false once every
    // mission has been played.
    bool before_frame(World& world);
    int missions_played() const { return played_; }
    int missions_won() const { return won_; }

private:
    void in_menus(World& world);
    void in_level(World& world);
    void fight(World& world, SceneObject& player);
    void finish_mission(World& world, bool won);
    bool tap(World& world, std::string_view path);
    void look(World& world, Vec2 degrees);
    void release_look(World& world);
    void hold_key(World& world, int key, bool down);

    int missions_left_;
    std::FILE* report_;
    int played_ = 0, won_ = 0;
    // A tap presses on one frame and releases on the next.
    bool tap_pending_ = false;
    Vec2 tap_at_;
    int wait_frames_ = 0;
    // The view finger rests on an empty part of the screen and drags from there.
    bool look_down_ = false;
    Ref<TouchLookArea> look_area_;  // the level's, found again after each scene load
    Vec2 look_at_;
    bool walking_ = false;
    // The mission in progress.
    bool in_mission_ = false;
    int mission_level_ = 0;
    int coins_before_ = 0;
    double started_at_ = 0.0;
    double unseen_since_ = 0.0;
};

}  // namespace holdout
