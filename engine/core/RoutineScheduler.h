#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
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
        uint64_t id;
        Routine::Handle handle;
        Ref<Behaviour> owner;
        const Behaviour* ownerAddress;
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
    // Frees finished routines, unless a routine is running (its caller walks the list). Once
    // a phase: finished entries only wait there, stopped, for the next one.
    void Sweep();
    Entry* Find(uint64_t id) const;

    const Time& time_;
    // Start order is resume order, and id order; unique_ptr keeps entries still while the
    // list grows.
    std::vector<std::unique_ptr<Entry>> entries_;
    // The ids of each owner's routines, in start order, until they are freed.
    std::unordered_map<const Behaviour*, std::vector<uint64_t>> owned_;
    uint64_t nextId_ = 1;
    uint64_t phase_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace engine
