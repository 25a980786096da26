/*
 * Runs coroutines on behalf of behaviours and resumes them when the wait they last asked for comes
 * due. Start takes the first step at once; after a step that leaves a routine suspended, its wait
 * is armed with a due time and the current phase number. The two resume phases walk the list in
 * start order and step what is due, after a quick test that can skip the walk. Stopping leaves an
 * entry in place, so a walk's indices hold; the entry goes once no walk or step is under way.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Clocks are sums of 1/60 s frames; without this, 60 frames may fall short of 1 s.
constexpr double kClockSlack = 1e-9;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A clock at 1.9999999995 meets a due of 2.0, being 5e-10 short; at 1.999 it does not. A due of
// kNever is not met by a finite clock.
bool Reached(double clock, double due) { return clock + kClockSlack >= due; }

// While routines run or the list is walked, finished entries stay put.
struct WalkGuard {
    // A count, since guards nest: a walk steps a routine, which may start another and step that.
    explicit WalkGuard(int& depth) : depth_(depth) { ++depth_; }
    ~WalkGuard() { --depth_; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    int& depth_;
};
}  // namespace

void RoutineHandle::Stop() {
    if (scheduler_) scheduler_->Stop(id_);
}

bool RoutineHandle::IsRunning() const { return scheduler_ && scheduler_->IsRunning(id_); }

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : entries_)
        if (slot.entry->handle) slot.entry->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (owner.object().isTemplate())
        throw std::logic_error("a template's component cannot run routines: " + owner.object().name());
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    uint64_t id = nextId_++;
    // Ids only grow and go in at the back, which keeps the list sorted for Find. The wait given
    // here is a placeholder until Step arms the real one.
    entries_.push_back(
        {id, std::make_unique<Entry>(Entry{handle, Ref<Behaviour>(owner), WaitKind::NextFrame, 0.0, phase_, false, false})});
    // Listed before the first step, so a step that stops its owner's routines reaches this one
    // too.
    owner.routines_.push_back(id);
    Step(*entries_.back().entry);
    return {this, id};
}

void RoutineScheduler::Stop(uint64_t id) {
    Entry* entry = Find(id);
    if (!entry || entry->stopped) return;
    // Set before the frame is destroyed: destructors of the coroutine's locals may call Stop
    // again, and must return early.
    entry->stopped = true;
    // A routine that stops itself is still on the stack; its frame goes when it suspends.
    if (!entry->running && entry->handle) {
        entry->handle.destroy();
        entry->handle = {};
    }
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const Entry* entry = Find(id);
    return entry && !entry->stopped;
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour& owner) {
    if (owner.routines_.empty()) return;
    // Copied: a routine's end may start others.
    const std::vector<uint64_t> owned = owner.routines_;
    for (uint64_t id : owned) Stop(id);
}

void RoutineScheduler::ResumeTimed() { Resume(false); }

void RoutineScheduler::ResumeEndOfFrame() { Resume(true); }

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Slot& slot) { return !slot.entry->stopped; }));
}

void RoutineScheduler::Arm(Entry& entry) {
    const WaitRequest& wait = entry.handle.promise().wait;
    entry.kind = wait.kind;
    // A wait armed in phase 7 is passed over by the rest of walk 7 and is open from phase 8 on.
    entry.armedInPhase = phase_;
    switch (wait.kind) {
        case WaitKind::Scaled: entry.due = time_.time() + wait.seconds; break;
        case WaitKind::Realtime: entry.due = time_.unscaledTime() + wait.seconds; break;
        case WaitKind::EndOfFrame:
        case WaitKind::NextFrame: entry.due = 0.0; break;
    }
    Expect(entry);
}

void RoutineScheduler::Expect(const Entry& entry) {
    switch (entry.kind) {
        case WaitKind::Scaled: soonestScaled_ = std::min(soonestScaled_, entry.due); break;
        case WaitKind::Realtime: soonestRealtime_ = std::min(soonestRealtime_, entry.due); break;
        case WaitKind::EndOfFrame:
        case WaitKind::NextFrame: frameWaits_ = true; break;
    }
}

// Stop does not raise the soonest dues, so this can ask for a walk that finds nothing; that walk
// then works them out again.
bool RoutineScheduler::NothingDue() const {
    return !frameWaits_ && !Reached(time_.time(), soonestScaled_) && !Reached(time_.unscaledTime(), soonestRealtime_);
}

void RoutineScheduler::Step(Entry& entry) {
    {
        WalkGuard walking(resumeDepth_);
        entry.running = true;
        entry.handle.resume();
        entry.running = false;
    }
    // The promise lives in the coroutine frame, so the exception is copied out before the frame is
    // destroyed.
    if (auto failure = entry.handle.promise().failure) {
        entry.stopped = true;
        entry.handle.destroy();
        entry.handle = {};
        std::rethrow_exception(failure);
    }
    if (entry.handle.done()) entry.stopped = true;
    // Covers a routine that ran to its end and one that was stopped during its own step, whose
    // frame Stop left alone.
    if (entry.stopped) {
        entry.handle.destroy();
        entry.handle = {};
        return;
    }
    Arm(entry);
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
    switch (entry.kind) {
        case WaitKind::Scaled: return Reached(time_.time(), entry.due);
        case WaitKind::Realtime: return Reached(time_.unscaledTime(), entry.due);
        case WaitKind::NextFrame: return true;
        case WaitKind::EndOfFrame: return true;
    }
    return false;
}

void RoutineScheduler::Resume(bool endOfFrame) {
    ++phase_;
    if (NothingDue()) return;
    // Found afresh: what this walk steps is armed again, what it started is armed by starting,
    // and every routine still waiting is folded in after it.
    soonestScaled_ = kNever;
    soonestRealtime_ = kNever;
    frameWaits_ = false;
    {
        WalkGuard walking(resumeDepth_);
        // Routines started during this walk sit past `count` and wait for a later phase.
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i].entry;
            if (entry.stopped || entry.armedInPhase >= phase_) continue;
            if ((entry.kind == WaitKind::EndOfFrame) != endOfFrame || !IsDue(entry)) continue;
            if (!entry.owner) {
                Stop(entries_[i].id);
                continue;
            }
            Step(entry);
        }
    }
    for (const Slot& slot : entries_)
        if (!slot.entry->stopped) Expect(*slot.entry);
    // Outside the guard's scope, as Sweep does nothing while the depth is above zero.
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (resumeDepth_ > 0) return;
    std::erase_if(entries_, [](const Slot& slot) {
        const Entry& entry = *slot.entry;
        if (!entry.stopped || entry.handle) return false;
        // A destroyed owner took its list with it.
        if (Behaviour* owner = entry.owner.Get()) std::erase(owner->routines_, slot.id);
        return true;
    });
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const Slot& slot, uint64_t wanted) { return slot.id < wanted; });
    return found != entries_.end() && found->id == id ? found->entry.get() : nullptr;
}

}  // namespace engine
