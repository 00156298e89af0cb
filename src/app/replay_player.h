#pragma once
// Plays a recording back: each frame gets the events recorded for it, in their order. Focus
// changes come before the frame's input begins, as the window's did; the input events and the
// script's direct actions come in the input frame, where the player, the bot or the script
// once put them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "app/scenario_parser.h"

namespace holdout {

class World;

class ReplayPlayer {
  public:
    // Nullopt with *error set when a script line of the recording cannot be applied.
    static std::unique_ptr<ReplayPlayer> create(Replay replay, std::string* error);

    // Before the input frame begins.
    void before_input(World& world);
    // In the input frame begun for this frame.
    void feed_input(World& world);
    const Replay& replay() const { return replay_; }

  private:
    ReplayPlayer(Replay replay, std::vector<scenario::Command> actions)
        : replay_(std::move(replay)), actions_(std::move(actions)) {}
    bool due(World& world) const;
    void apply(World& world, const ReplayEvent& event);

    Replay replay_;
    std::vector<scenario::Command> actions_;  // the parsed script lines, in the order they come
    size_t next_ = 0;
    size_t next_action_ = 0;
};

}  // namespace holdout
