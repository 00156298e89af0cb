/*
 * Drives each coroutine in steps: advance() resumes it, the awaitable it stops at leaves a
 * WaitState in its promise, arm() turns seconds into a clock time, and later passes of
 * resume_ready() ask ready() whether to go on. From start() onwards the scheduler owns the handle.
 * Stopping goes through release(), which consults the running_ stack that advance() maintains,
 * since a routine may stop itself or its starter.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/scene_manager.h"

namespace holdout {

WaitAwaitable wait_for(const std::shared_ptr<SceneLoad>& load) {
    return {{WaitKind::SceneLoad, 0.0, 0.f, load, nullptr}};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&entries_, &started_while_resuming_})
        for (Entry& e : *list)
            if (e.handle) e.handle.destroy();
}

// Counts from the moment of suspension: wait_seconds(0.5f) reached at clock time 10.0 gives an
// `until` of 10.5.
void RoutineScheduler::arm(Routine::Handle h, const GameClock& clock) {
    WaitState& w = h.promise().wait;
    if (w.kind == WaitKind::ScaledSeconds) w.until = clock.time() + w.seconds;
    if (w.kind == WaitKind::RealSeconds) w.until = clock.unscaled_time() + w.seconds;
}

bool RoutineScheduler::is_running(Routine::Handle h, bool mark_stopped) {
    for (Running& r : running_)
        if (r.handle == h) {
            if (mark_stopped) r.stopped = true;
            return true;
        }
    return false;
}

bool RoutineScheduler::advance(Entry& entry, const GameClock& clock) {
    Routine::Handle h = entry.handle;
    running_.push_back({h, false});
    // Drops the old wait and its hold on a load or pending work; a routine that records no new one
    // resumes next frame.
    h.promise().wait = {};
    h.resume();
    // Routines started from inside have popped their own records by now, so the last one is this
    // routine's again.
    bool stopped = running_.back().stopped;
    running_.pop_back();
    // A routine stopped while it ran (say, its object was deactivated) is destroyed only now,
    // once it has suspended. Its entry was cleared when it was stopped.
    if (stopped || h.done()) {
        // Goes through the local copy, because release() has already nulled the entry's handle if
        // the routine was stopped.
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
    // A coroutine cannot be destroyed while it executes, so a running one is only marked here.
    if (!is_running(e.handle, true)) e.handle.destroy();
    e.handle = nullptr;
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine, const GameClock& clock) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    // Listed first: the routine's first steps may stop it, or start others.
    auto& list = resuming_ ? started_while_resuming_ : entries_;
    list.push_back({next_id_++, owner, handle, 0});
    Entry& entry = list.back();
    RoutineId id = entry.id;
    // advance() clears the handle of a routine that finished or was stopped; the empty entry
    // is dropped by the next resume_ready().
    return advance(entry, clock) ? id : 0;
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
        case WaitKind::NextFrame:
            // A routine that waited in frame 7 is ready from frame 8, however often frame 7 is
            // polled.
            return clock.frame_count() > entry.frame;
        case WaitKind::ScaledSeconds:
            return time_reached(clock.time(), w.until);
        case WaitKind::RealSeconds:
            return time_reached(clock.unscaled_time(), w.until);
        case WaitKind::SceneLoad:
            return !w.load || w.load->is_done();
        case WaitKind::Pending:
            return !w.pending || w.pending->is_done();
    }
    return true;
}

size_t RoutineScheduler::size() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &started_while_resuming_})
        for (const Entry& e : *list) n += e.handle ? 1 : 0;
    return n;
}

void RoutineScheduler::resume_ready(const GameClock& clock) {
    resuming_ = true;
    // The size stays fixed during the walk: start() appends to the other list while resuming_ is
    // set.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle || !ready(entries_[i], clock)) continue;
        // Resuming may stop routines (clearing their handles) but never moves entries.
        advance(entries_[i], clock);
    }
    resuming_ = false;
    // Erasing waits until the walk is over, as advance() holds a reference into the deque.
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    for (Entry& e : started_while_resuming_)
        if (e.handle) entries_.push_back(e);
    started_while_resuming_.clear();
}

}  // namespace holdout
