#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/scene_manager.h"

namespace holdout {

WaitAwaitable wait_for(const std::shared_ptr<SceneLoad>& load) {
    return {{WaitKind::SceneLoad, 0.0, 0.f, load}};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&entries_, &started_while_resuming_})
        for (Entry& e : *list)
            if (e.handle) e.handle.destroy();
}

void RoutineScheduler::arm(Routine::Handle h, const GameClock& clock) {
    WaitState& w = h.promise().wait;
    if (w.kind == WaitKind::ScaledSeconds) w.until = clock.time() + w.seconds;
    if (w.kind == WaitKind::RealSeconds) w.until = clock.unscaled_time() + w.seconds;
}

bool RoutineScheduler::advance(Entry& entry, const GameClock& clock) {
    Routine::Handle h = entry.handle;
    Routine::Handle outer = running_;
    bool outer_stopped = running_stopped_;
    running_ = h;
    running_stopped_ = false;
    h.promise().wait = {};
    h.resume();
    bool stopped = running_stopped_;
    running_ = outer;
    running_stopped_ = outer_stopped;
    // A routine stopped while it ran (say, its object was deactivated) is destroyed only now,
    // once it has suspended.
    if (stopped || h.done()) {
        h.destroy();
        entry.handle = nullptr;
        return false;
    }
    arm(h, clock);
    entry.frame = clock.frame_count();
    return true;
}

void RoutineScheduler::release(Entry& e) {
    if (!e.handle) return;
    if (e.handle == running_) {
        running_stopped_ = true;
    } else {
        e.handle.destroy();
    }
    e.handle = nullptr;
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine, const GameClock& clock) {
    Entry entry{next_id_++, owner, routine.release(), 0};
    if (!entry.handle) return 0;
    if (!advance(entry, clock)) return 0;
    (resuming_ ? started_while_resuming_ : entries_).push_back(entry);
    return entry.id;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto* list : {&entries_, &started_while_resuming_})
        for (Entry& e : *list)
            if (e.id == id) release(e);
}

void RoutineScheduler::stop_all(const Component* owner) {
    for (auto* list : {&entries_, &started_while_resuming_})
        for (Entry& e : *list)
            if (e.owner == owner) release(e);
}

bool RoutineScheduler::ready(const Entry& entry, const GameClock& clock) const {
    const WaitState& w = entry.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return clock.frame_count() > entry.frame;
        case WaitKind::ScaledSeconds: return clock.time() >= w.until;
        case WaitKind::RealSeconds: return clock.unscaled_time() >= w.until;
        case WaitKind::SceneLoad: return !w.load || w.load->is_done();
    }
    return true;
}

void RoutineScheduler::resume_ready(const GameClock& clock) {
    resuming_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle || !ready(entries_[i], clock)) continue;
        // Resuming may stop routines (clearing their handles) but never moves entries.
        advance(entries_[i], clock);
    }
    resuming_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    for (Entry& e : started_while_resuming_)
        if (e.handle) entries_.push_back(e);
    started_while_resuming_.clear();
}

}  // namespace holdout
