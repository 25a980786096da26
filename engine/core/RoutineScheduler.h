#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Time;

// Owns every running routine. Routines resume in the order they were started; a wait armed
// during a resume phase is never satisfied in that same phase.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once, inside this call.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(uint64_t id);
    bool IsRunning(uint64_t id) const;
    void StopAllOwnedBy(const Behaviour& owner);

    // Resumes scaled, real-time and next-frame waits that are due.
    void ResumeTimed();
    void ResumeEndOfFrame();
    size_t RunningCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Behaviour> owner;
        WaitKind kind;
        double due;
        uint64_t armedInPhase;
        bool stopped;
        bool running;
    };

    void Arm(Entry& entry);
    // Runs one step up to the next wait or the end.
    void Step(Entry& entry);
    void Resume(bool endOfFrame);
    bool IsDue(const Entry& entry) const;
    // Folds an armed wait into the soonest due, which lets a phase with nothing due skip the
    // walk: the scene's never-ending routines then cost nothing while they wait.
    void Expect(const Entry& entry);
    bool NothingDue() const;
    // Frees finished routines, unless a routine is running (its caller walks the list). Once
    // a phase: finished entries only wait there, stopped, for the next one.
    void Sweep();
    Entry* Find(uint64_t id) const;

    const Time& time_;
    struct Slot {
        uint64_t id;  // beside the entry, so a search by id stays in one block of memory
        std::unique_ptr<Entry> entry;
    };
    // Start order is resume order, and id order; unique_ptr keeps entries still while the
    // list grows.
    std::vector<Slot> entries_;
    // Soonest due over every wait armed since the last walk (or at it), by clock; a wait for
    // a frame's end or the next frame is due at once.
    double soonestScaled_ = 0.0;
    double soonestRealtime_ = 0.0;
    bool frameWaits_ = false;
    uint64_t nextId_ = 1;
    uint64_t phase_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace engine
