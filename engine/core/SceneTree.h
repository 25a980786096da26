#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/MomentList.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystems.h"
#include "engine/core/Time.h"
#include "engine/math/Vec2.h"

namespace engine {

class Collider;

// Where a subsystem joins the frame. The tree never names a subsystem: physics, input, the UI
// and the front end plug themselves in here.
enum class FramePhase {
    Begin,             // after the clocks, before anything is called: input dispatch to the UI
    PhysicsStepBegin,  // each fixed step, before OnPhysicsStep
    PhysicsStep,       // each fixed step, after OnPhysicsStep: the world moves, contacts are told
    Draw,              // after OnLateFrame
    End,               // after destruction and any scene load: the frame's last word
    SceneLoaded,       // after a new scene's objects were created (activeSceneName() is the new one)
};

// Builds a scene's objects; the tree then runs their creation in order.
using SceneBuilder = std::function<void(SceneTree&)>;
// Builds a template's tree under the given root.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// The running scene and everything that lives by its frame: clocks, random draws, objects,
// templates and routines, advanced one frame at a time. Subsystems above it (physics, input,
// drawing, saved progress) are found through subsystems() and join the frame through hooks.
// Main thread only.
class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Time& time() { return time_; }
    Random& random() { return random_; }
    // Draws that change only how things look and sound (idle animations, calls, the colour of
    // dust), apart from the others so that scenery never changes the course of play.
    Random& cosmeticRandom() { return cosmeticRandom_; }
    RoutineScheduler& routines() { return routines_; }
    // The subsystems that whoever assembles the game has provided.
    Subsystems& subsystems() { return subsystems_; }
    template <class T> T& Subsystem() const { return subsystems_.Get<T>(); }

    // ---- Scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Takes effect at the end of the current frame. An unknown name logs a line and changes
    // nothing.
    void LoadScene(const std::string& name);
    // Replaces the scene at once; for front ends before the first frame, and tests.
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    // The running scene is being torn down for the next one; not when the tree itself goes.
    bool replacingScene() const { return replacing_; }
    // Builds the scene as a load would, then tears it down uncreated: no behaviour runs, so
    // nothing the game keeps changes. Throws what the builder throws. Only in a tree with no
    // scene running: a tree of its own for checking content before a running scene is replaced.
    void CheckScene(const std::string& name);

    // ---- Objects
    // A new root object of the running scene (or a child of parent). While a scene is being
    // built its creation waits for the whole scene; otherwise it is created at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deep-copies source (a template or a live object) at a world position and rotation.
    // References inside the source point at the copy. Creation runs before this returns;
    // the scene-start step runs after the calling code is done, before the first physics step.
    // Under a template's node the copy becomes part of that template and is never created.
    SceneObject& Instantiate(const SceneObject& source, Vec2 position, float rotation = 0.0f,
                             SceneObject* parent = nullptr);
    // At the end of the frame (or the first frame end at least delay scaled seconds away):
    // children first, OnDestroy, routines stopped, colliders leave their contacts, refs empty.
    void Destroy(SceneObject& object, float delay = 0.0f);
    // The root object survives scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // The running scene's roots, then the kept objects, in scene order.
    template <class T> T* FindFirst(bool includeInactive = false);
    template <class T> std::vector<T*> FindAll(bool includeInactive = false);
    // The first active object of that name, in scene order.
    SceneObject* FindObject(std::string_view name);
    // Active objects with this tag, in scene order.
    std::vector<SceneObject*> FindWithTag(std::string_view tag);
    // Visits every live object, scene order, including inactive ones.
    void VisitObjects(const std::function<void(SceneObject&)>& visit);
    // Changes whenever an object or a component joins, leaves or moves within the running
    // scene (or any tree), and never takes a value twice, even across trees: a list kept in
    // scene order is good for as long as this stays the same.
    uint64_t layoutVersion() const { return layoutVersion_; }

    // ---- Templates
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    // Built on first use, then shared by every copy. Null when no template has that name.
    const SceneObject* FindTemplate(const std::string& name);
    // For a template builder whose template is a copy of another: makes the empty root it was
    // given a copy of source (name, tag, transform, components, children), refs inside source
    // pointing into the root.
    void CopyIntoTemplateRoot(const SceneObject& source, SceneObject& root);

    // ---- The frame
    // One frame of realDelta seconds (clamped by Time::kMaxFrameDelta). Phases:
    //   Begin hooks -> pending starts -> physics steps (PhysicsStepBegin hooks, OnPhysicsStep,
    //   PhysicsStep hooks: the world step and its trigger news) -> OnFrame -> routines
    //   -> OnLateFrame -> Draw hooks -> end-of-frame routines -> destruction -> scene load
    //   -> End hooks
    void Frame(double realDelta);
    // While any suspension is held (a service's panel covers the game), a frame that begins
    // holds the whole scene, kept objects too: its clocks add nothing (Time::held) and it
    // starts, steps, calls and resumes nothing. Its Begin, Draw and End hooks, destruction and
    // scene loads still run. Counted: each Suspend is ended by one Resume.
    void Suspend() { ++suspensions_; }
    void Resume();
    bool suspended() const { return suspensions_ > 0; }
    // The app went to the background: between frames, every started behaviour taking part
    // hears OnEnterBackground, in creation order, the pending starts run first (unless the
    // scene is suspended). Front ends reach it through the Engine, which pauses the sound too.
    void EnterBackground();
    // Runs the hook at that phase of every frame, in the order added. Returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // ---- For engine components
    // Called when an object's active flag or a behaviour's enabled flag changes.
    void RefreshTakingPart(SceneObject& root);
    void RefreshTakingPart(Behaviour& behaviour);
    // Delivers trigger contact news to every created, enabled behaviour on the object.
    void DeliverTrigger(SceneObject& object, Collider& other, bool entered);
    // Called by SceneObject when a component is added to a live object.
    void OnComponentAdded(Component& component);
    // Called by SceneObject when a component is taken off a live object, before it leaves the
    // object: ends its part in the scene as destruction would.
    void RetireComponent(Component& component);
    // A removed component's memory, freed at the end of the frame.
    void KeepUntilFrameEnd(std::unique_ptr<Component> component);

protected:
    // Tears down every object, kept ones too; for owners whose subsystems go before the tree.
    void ClearScene();

private:
    friend class SceneObject;
    struct PendingDestroy {
        Ref<SceneObject> object;
        double due;
    };

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };

    void RunHooks(FramePhase phase);
    void HeldFrame(double realDelta);
    // Destruction, a scene load asked for, then the End hooks: how every frame closes.
    void FinishFrame();
    void ReplaceScene(const std::string& name);
    void CreateTree(SceneObject& root);
    void Create(const std::vector<Behaviour*>& behaviours);
    void RunPendingStarts();
    static MomentList::Key CallOrderOf(const Behaviour& behaviour);
    void CallMoment(MomentList& list, void (Behaviour::*moment)());
    // Each moment list that the behaviour's type is called in.
    template <class F> void ForEachMomentList(const Behaviour& behaviour, F&& visit);
    void LeaveMomentLists(Behaviour& behaviour);
    void RunDestroys();
    void TearDown(SceneObject& object);
    void TearDownMarked(SceneObject& object);
    void ClearRoots(ChildList& roots);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    std::unique_ptr<SceneObject> TakeRoot(const SceneObject& root);
    void Attach(std::unique_ptr<SceneObject> object, SceneObject* parent);
    std::unique_ptr<SceneObject> Copy(const SceneObject& source, RefRemap& remap);
    // Points refs into a copy's sources at their copies.
    static void RemapRefs(SceneObject& root, const RefRemap& remap);
    uint64_t NextSerial() { return nextSerial_++; }
    void LayoutChanged();

    Time time_;
    Random random_;
    Random cosmeticRandom_;
    RoutineScheduler routines_;
    Subsystems subsystems_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    int hookRuns_ = 0;  // passes under way; removed hooks are dropped when the last ends
    int suspensions_ = 0;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string sceneName_;
    std::string pendingScene_;
    bool building_ = false;
    bool replacing_ = false;
    ChildList sceneRoots_;
    ChildList keptRoots_;
    uint64_t layoutVersion_ = 0;

    std::map<std::string, TemplateBuilder> templateBuilders_;
    std::map<std::string, std::unique_ptr<SceneObject>> templates_;

    // Created behaviours of the types called at each per-frame moment, and at going to the
    // background. They leave at teardown.
    MomentList physicsStepCalls_;
    MomentList frameCalls_;
    MomentList lateFrameCalls_;
    MomentList backgroundCalls_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Ref<SceneObject>> dueDestroys_;
    std::vector<std::unique_ptr<Component>> removedComponents_;
    uint64_t nextSerial_ = 1;
    double physicsAccumulator_ = 0.0;
};

template <class T>
T* SceneTree::FindFirst(bool includeInactive) {
    for (auto* roots : {&sceneRoots_, &keptRoots_})
        for (auto& root : *roots)
            if (T* found = root->template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneTree::FindAll(bool includeInactive) {
    std::vector<T*> found;
    for (auto* roots : {&sceneRoots_, &keptRoots_})
        for (auto& root : *roots) {
            auto below = root->template GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), below.begin(), below.end());
        }
    return found;
}

template <class T>
T& Component::Subsystem() const {
    return tree().Subsystem<T>();
}

}  // namespace engine
