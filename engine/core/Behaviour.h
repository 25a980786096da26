#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

// A component the engine calls at its moments. Override only the moments the type needs:
// the engine skips the others entirely. Moments are called by the engine only.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created.
    bool isActiveAndEnabled() const { return taking_part_; }

    // The routine belongs to this behaviour: it stops when this object is destroyed.
    // Its first step runs before this call returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // On creation: at scene load (in order number, then scene order), or at once for
    // objects made during play. Deferred while the object is inactive.
    virtual void OnCreate() {}
    // Once, before the first frame; for objects made during play, after the creating code
    // has finished and before their first physics step.
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    // After every frame's updates and routines.
    virtual void OnLateFrame() {}
    // Another collider started or stopped touching one of this object's trigger colliders
    // (or this object's collider touches another's trigger).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerLeave(Collider& other) { (void)other; }
    virtual void OnDestroy() {}
    // Each time it starts or stops taking part (enabled, object active, created).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The app went to the background (a phone's home screen, a minimized window): the player
    // stopped watching. Told at once, between frames, suspended scene or not.
    virtual void OnEnterBackground() {}

private:
    friend class SceneTree;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool taking_part_ = false;  // OnEnable has run without a matching OnDisable
    uint64_t serial_ = 0;       // scene order, for ties in creation order
    std::vector<uint64_t> routines_;  // ids of those it started that the scheduler still holds
};

}  // namespace engine
