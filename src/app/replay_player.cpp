/*
 * Feeds a recording's events back into a world on the frames they were recorded on. create parses
 * the script lines up front, so a bad one refuses the replay before anything runs. After that
 * next_ walks all events and next_action_ the parsed actions, both in file order. On each frame
 * before_input has to run ahead of feed_input.
 */
#include "app/replay_player.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/scenario_runner.h"
#include "platform/engine/world.h"

namespace holdout {

std::unique_ptr<ReplayPlayer> ReplayPlayer::create(Replay replay, std::string* error) {
    std::vector<scenario::Command> actions;
    for (const ReplayEvent& event : replay.events) {
        const auto* action = std::get_if<ScriptAction>(&event.what);
        if (!action) continue;
        std::string why;
        auto parsed = scenario::parse(action->line, "script", &why);
        // One line has to give exactly one command, or next_action_ would fall out of step with
        // the events.
        if (!parsed || parsed->size() != 1 || !ScenarioRunner::acts_directly(parsed->front().op)) {
            *error = fmt::format("the script line \"{}\" of frame {} is not one that acts on the game{}",
                                 action->line, event.frame, why.empty() ? "" : ": " + why);
            return nullptr;
        }
        actions.push_back(std::move(parsed->front()));
    }
    return std::unique_ptr<ReplayPlayer>(new ReplayPlayer(std::move(replay), std::move(actions)));
}

bool ReplayPlayer::due(World& world) const {
    // Tests for the exact frame: an event whose frame was skipped would hold up all later ones.
    return next_ < replay_.events.size() && replay_.events[next_].frame == world.clock().frame_count();
}

void ReplayPlayer::before_input(World& world) {
    // Stops at the first event of another kind; a focus change behind it waits for feed_input,
    // which keeps the recorded order.
    while (due(world) && std::holds_alternative<FocusChange>(replay_.events[next_].what))
        apply(world, replay_.events[next_++]);
}

void ReplayPlayer::feed_input(World& world) {
    while (due(world)) apply(world, replay_.events[next_++]);
}

void ReplayPlayer::apply(World& world, const ReplayEvent& event) {
    if (const auto* input = std::get_if<InputEvent>(&event.what)) {
        world.input().feed(*input);
    } else if (const auto* focus = std::get_if<FocusChange>(&event.what)) {
        world.application_pause(!focus->gained);
    } else {
        std::string why;
        // A line that applied when recorded and fails now means the run has already gone
        // another way; the digest at the end says so.
        if (!ScenarioRunner::apply_direct_action(actions_[next_action_++], world, why))
            spdlog::warn("replay: frame {}: {}: {}", event.frame, std::get<ScriptAction>(event.what).line,
                         why);
    }
}

}  // namespace holdout
