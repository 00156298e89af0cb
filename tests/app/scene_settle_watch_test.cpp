// A scene settles once, after its first frames; a scene that comes in meanwhile starts the count again.

#include "app/scene_settle_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace holdout {
namespace {

using Event = SceneSettleWatch::Event;

// The events of drawing `frames` frames of each scene in turn.
std::vector<Event> events_of(const std::vector<std::pair<const void*, int>>& scenes) {
    SceneSettleWatch watch;
    std::vector<Event> events;
    for (const auto& [scene, frames] : scenes)
        for (int f = 0; f < frames; ++f) events.push_back(watch.frame_drawn(scene));
    return events;
}

TEST(SceneSettleWatch, SettlesOnceAfterItsFirstFramesAndAgainForTheNextScene) {
    const int menu = 0, level = 0;
    constexpr int kSettle = SceneSettleWatch::kSettleFrames;
    const std::vector<Event> events = events_of({{&menu, kSettle + 10}, {&level, 5}, {&menu, kSettle + 1}});
    auto count = [&](Event e, std::size_t from, std::size_t to) {
        return std::count(events.begin() + from, events.begin() + to, e);
    };
    EXPECT_EQ(events[0], Event::Changed);
    EXPECT_EQ(events[kSettle], Event::Settled);
    EXPECT_EQ(count(Event::Settled, 0, kSettle + 10), 1);
    // The level left before it settled; the menu that came back settles on its own count.
    const std::size_t level_from = kSettle + 10, menu_from = level_from + 5;
    EXPECT_EQ(events[level_from], Event::Changed);
    EXPECT_EQ(count(Event::Settled, level_from, menu_from), 0);
    EXPECT_EQ(events[menu_from], Event::Changed);
    EXPECT_EQ(events[menu_from + kSettle], Event::Settled);
}

}  // namespace
}  // namespace holdout
