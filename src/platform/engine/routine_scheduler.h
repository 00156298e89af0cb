#pragma once
// Resumes the routines of components when what they wait for has happened.

#include <deque>
#include <vector>

#include "platform/engine/game_clock.h"
#include "platform/engine/routine.h"

namespace holdout {

class Component;

class RoutineScheduler {
  public:
    ~RoutineScheduler();
    // Runs the routine up to its first wait; returns 0 when it finished at once.
    RoutineId start(Component* owner, Routine routine, const GameClock& clock);
    void stop(RoutineId id);
    void stop_all(const Component* owner);
    void resume_ready(const GameClock& clock);
    size_t size() const;  // routines still running

  private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;  // null once stopped or finished
        int64_t frame;           // frame in which it last waited, for next_frame
    };
    bool ready(const Entry& entry, const GameClock& clock) const;
    static void arm(Routine::Handle h, const GameClock& clock);
    bool advance(Entry& entry, const GameClock& clock);  // false when finished or stopped
    void release(Entry& entry);

    struct Running {
        Routine::Handle handle;
        bool stopped = false;  // stopped while executing: destroyed once it suspends
    };
    bool is_running(Routine::Handle h, bool mark_stopped);

    // Deques: an entry is listed before it first runs, so that it can be stopped from inside,
    // and routines started meanwhile are appended without moving the entry that runs.
    std::deque<Entry> entries_;
    std::deque<Entry> started_while_resuming_;
    bool resuming_ = false;
    // The routines executing now, innermost last: a routine may start another from inside.
    std::vector<Running> running_;
    RoutineId next_id_ = 1;
};

}  // namespace holdout
