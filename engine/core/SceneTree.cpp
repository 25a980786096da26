/*
 * Owns the running scene and drives it frame by frame. A behaviour is first created, then takes
 * part while it is enabled on an active live object, and is started from a queue that is emptied
 * ahead of the physics, frame and late-frame calls; it must be started and taking part to get
 * those calls. Frame runs hooks, starts, fixed physics steps, per-frame calls, routines and
 * drawing hooks, and leaves queued destruction and requested scene changes to the end. Templates
 * are built on first use, and copying a tree redirects references to the copied parts.
 */
#include "engine/core/SceneTree.h"

#include <algorithm>
#include <stdexcept>

#include "engine/system/Log.h"

namespace engine {
namespace {

// Enough for a 0.1 s frame at double speed; beyond it the game slows rather than spirals.
constexpr int kMaxPhysicsStepsPerFrame = 10;
constexpr double kClockSlack = 1e-9;

template <class F>
void ForEachBehaviour(SceneObject& object, F&& visit) {
    for (const auto& component : object.components())
        if (auto* behaviour = ComponentCast<Behaviour>(component.get())) visit(*behaviour);
}

}  // namespace

// The scheduler keeps a reference to time_, so it reads the clock this tree advances. Taking a
// version here gives even an empty tree one of its own.
SceneTree::SceneTree() : routines_(time_) { LayoutChanged(); }

void SceneTree::LayoutChanged() {
    // One count for every tree, so that no two layouts anywhere share a version.
    static uint64_t changes = 0;
    layoutVersion_ = ++changes;
}

// LeaveMomentLists looks a behaviour up by the same key that Create added it under, so its serial
// must not change once it has been created.
MomentList::Key SceneTree::CallOrderOf(const Behaviour& behaviour) {
    return {behaviour.type().order, behaviour.serial_};
}

template <class F>
void SceneTree::ForEachMomentList(const Behaviour& behaviour, F&& visit) {
    // Creation adds and retirement removes through this one mapping, so a behaviour leaves the
    // same lists it joined.
    const ComponentType& type = behaviour.type();
    if (type.Has(Moment::PhysicsStep)) visit(physicsStepCalls_);
    if (type.Has(Moment::Frame)) visit(frameCalls_);
    if (type.Has(Moment::LateFrame)) visit(lateFrameCalls_);
    if (type.Has(Moment::EnterBackground)) visit(backgroundCalls_);
}

// Done in the destructor's body, while the scheduler and the moment lists that teardown uses still
// exist.
SceneTree::~SceneTree() { ClearScene(); }

void SceneTree::ClearScene() {
    ClearRoots(sceneRoots_);
    ClearRoots(keptRoots_);
    removedComponents_.clear();
}

// ---- Scenes

void SceneTree::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool SceneTree::HasScene(const std::string& name) const { return sceneBuilders_.contains(name); }

void SceneTree::LoadScene(const std::string& name) {
    if (HasScene(name)) {
        // Only noted here; FinishFrame makes the switch. Of several requests in one frame the last
        // one wins.
        pendingScene_ = name;
        return;
    }
    Log::Write("There is no scene '" + name + "'; staying in '" + sceneName_ + "'");
}

void SceneTree::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
    ReplaceScene(name);
}

void SceneTree::ReplaceScene(const std::string& name) {
    replacing_ = true;
    try {
        ClearRoots(sceneRoots_);
    } catch (...) {
        replacing_ = false;
        throw;
    }
    replacing_ = false;
    // Objects kept across the load keep their appointments; the others are gone already.
    std::erase_if(pendingDestroys_, [](const PendingDestroy& pending) { return !pending.object; });
    sceneName_ = name;
    // While this is set, added components and instantiated copies are not created one by one; the
    // pass below does it once the whole scene stands.
    building_ = true;
    try {
        sceneBuilders_.at(name)(*this);
    } catch (...) {
        building_ = false;
        throw;
    }
    building_ = false;
    std::vector<Behaviour*> created;
    for (auto& root : sceneRoots_)
        root->VisitTree([&](SceneObject& object) {
            ForEachBehaviour(object, [&](Behaviour& behaviour) {
                if (behaviour.serial_ == 0) behaviour.serial_ = NextSerial();
                created.push_back(&behaviour);
            });
        });
    Create(created);
    RunHooks(FramePhase::SceneLoaded);
}

void SceneTree::CheckScene(const std::string& name) {
    if (!sceneRoots_.empty()) throw std::logic_error("a scene is checked in a tree with no scene running");
    if (!HasScene(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
    // Torn down whether it built or not, so the tree is as it was.
    struct Checking {
        SceneTree& tree;
        ~Checking() {
            tree.building_ = false;
            tree.ClearRoots(tree.sceneRoots_);
        }
    } checking{*this};
    // No creation pass follows, unlike in ReplaceScene: this is about whether the builder runs
    // through.
    building_ = true;
    sceneBuilders_.at(name)(*this);
}

// ---- Objects

SceneObject& SceneTree::CreateObject(std::string name, SceneObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    object->live_ = true;
    LayoutChanged();
    return sceneRoots_.Add(std::move(object));
}

std::unique_ptr<SceneObject> SceneTree::Copy(const SceneObject& source, RefRemap& remap) {
    auto copy = std::make_unique<SceneObject>(*this, source.name_);
    copy->tag_ = source.tag_;
    copy->active_ = source.active_;
    copy->transform_.SetLocalPosition(source.transform_.localPosition());
    copy->transform_.SetLocalRotation(source.transform_.localRotation());
    copy->transform_.SetLocalScale(source.transform_.localScale());
    copy->transform_.SetLocalDepth(source.transform_.localDepth());
    // Source and copy are paired here for each object, and below for each component. RemapRefs has
    // to wait until the whole tree is in, as a field may point to a part copied later.
    remap[&source] = copy.get();
    for (const auto& component : source.components_) {
        const ComponentType& type = component->type();
        std::unique_ptr<Component> made = type.create();
        made->object_ = copy.get();
        made->type_ = &type;
        for (const auto& field : type.fields) field->Copy(*component, *made);
        if (auto* behaviour = ComponentCast<Behaviour>(made.get()))
            behaviour->enabled_ = static_cast<const Behaviour&>(*component).enabled_;
        remap[component.get()] = made.get();
        copy->components_.push_back(std::move(made));
    }
    for (const auto& child : source.children_) {
        auto childCopy = Copy(*child, remap);
        childCopy->parent_ = copy.get();
        copy->children_.Add(std::move(childCopy));
    }
    return copy;
}

void SceneTree::RemapRefs(SceneObject& root, const RefRemap& remap) {
    root.VisitTree([&](SceneObject& object) {
        for (const auto& component : object.components_)
            for (const auto& field : component->type().fields) field->Remap(*component, remap);
    });
}

SceneObject& SceneTree::Instantiate(const SceneObject& source, Vec2 position, float rotation, SceneObject* parent) {
    RefRemap remap;
    std::unique_ptr<SceneObject> copy = Copy(source, remap);
    RemapRefs(*copy, remap);
    SceneObject& root = *copy;
    // Attached before it is placed, so position and rotation are taken as world values under the
    // new parent; created last, so OnCreate sees both.
    Attach(std::move(copy), parent);
    root.transform_.SetPosition(position);
    root.transform_.SetRotation(rotation);
    // While a scene is being built, its creation pass covers the copy; a copy inside a
    // template is part of the template and never created.
    if (!building_ && !root.isTemplate_) CreateTree(root);
    return root;
}

void SceneTree::Destroy(SceneObject& object, float delay) {
    if (object.isTemplate_) throw std::logic_error("a template cannot be destroyed: " + object.name_);
    // Only queued, to be carried out by RunDestroys. A negative delay counts as 0. A second
    // request for the same object finds its ref empty once the first is done.
    pendingDestroys_.push_back({Ref<SceneObject>(object), time_.time() + std::max(delay, 0.0f)});
}

void SceneTree::KeepAcrossLoads(SceneObject& object) {
    if (!object.live_) throw std::logic_error("only objects of the running scene can be kept: " + object.name_);
    // SetParent(nullptr) puts it among the scene's roots, where the Take below finds it, and keeps
    // its world position.
    if (object.parent_) object.SetParent(nullptr);
    std::unique_ptr<SceneObject> kept = sceneRoots_.Take(object);
    if (!kept) return;  // already kept
    keptRoots_.Add(std::move(kept));
    LayoutChanged();
}

SceneObject* SceneTree::FindObject(std::string_view name) {
    // The search covers scene roots, then kept ones, and the first active match wins; the visit
    // still runs to the end.
    SceneObject* found = nullptr;
    VisitObjects([&](SceneObject& object) {
        if (!found && object.name_ == name && object.activeInHierarchy()) found = &object;
    });
    return found;
}

std::vector<SceneObject*> SceneTree::FindWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    VisitObjects([&](SceneObject& object) {
        if (object.tag_ == tag && object.activeInHierarchy()) found.push_back(&object);
    });
    return found;
}

void SceneTree::VisitObjects(const std::function<void(SceneObject&)>& visit) {
    for (const ChildList* roots : {&sceneRoots_, &keptRoots_})
        for (const auto& root : roots->items()) root->VisitTree(visit);
}

std::unique_ptr<SceneObject> SceneTree::TakeRoot(const SceneObject& root) {
    // The few kept ones first.
    if (std::unique_ptr<SceneObject> kept = keptRoots_.Take(root)) return kept;
    if (std::unique_ptr<SceneObject> inScene = sceneRoots_.Take(root)) return inScene;
    throw std::logic_error("object is not a root of the running scene: " + root.name_);
}

std::unique_ptr<SceneObject> SceneTree::Detach(SceneObject& object) {
    std::unique_ptr<SceneObject> detached =
        object.parent_ ? object.parent_->children_.Take(object) : TakeRoot(object);
    detached->parent_ = nullptr;
    LayoutChanged();
    return detached;
}

void SceneTree::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    // A null parent means the scene's roots, which are live and not a template. The whole subtree
    // takes on the new place's state, not just its top.
    bool live = parent ? parent->live_ : true;
    bool isTemplate = parent && parent->isTemplate_;
    object->VisitTree([&](SceneObject& node) {
        node.live_ = live;
        node.isTemplate_ = isTemplate;
    });
    object->parent_ = parent;
    LayoutChanged();
    if (parent)
        parent->children_.Add(std::move(object));
    else
        sceneRoots_.Add(std::move(object));
}

// ---- Templates

void SceneTree::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    // Registering a name again frees the template built from the old builder, so pointers
    // FindTemplate gave out for it no longer hold.
    templateBuilders_[name] = std::move(builder);
    templates_.erase(name);
}

const SceneObject* SceneTree::FindTemplate(const std::string& name) {
    if (auto built = templates_.find(name); built != templates_.end()) return built->second.get();
    auto builder = templateBuilders_.find(name);
    if (builder == templateBuilders_.end()) return nullptr;
    auto root = std::make_unique<SceneObject>(*this, name);
    root->isTemplate_ = true;
    // Stored only once built: a builder that throws leaves no half-made template, and the next
    // call builds again.
    builder->second(*root);
    return (templates_[name] = std::move(root)).get();
}

void SceneTree::CopyIntoTemplateRoot(const SceneObject& source, SceneObject& root) {
    if (!root.isTemplate_ || root.parent_ || !root.components_.empty() || !root.children_.empty())
        throw std::logic_error("only an empty template root can become a copy: " + root.name_);
    RefRemap remap;
    std::unique_ptr<SceneObject> copy = Copy(source, remap);
    // Refs to the source's root must lead to `root`, not to the temporary copy that is dropped at
    // the end.
    remap[&source] = &root;
    root.name_ = std::move(copy->name_);
    root.tag_ = std::move(copy->tag_);
    root.active_ = copy->active_;
    root.transform_.SetLocalPosition(copy->transform_.localPosition());
    root.transform_.SetLocalRotation(copy->transform_.localRotation());
    root.transform_.SetLocalScale(copy->transform_.localScale());
    root.transform_.SetLocalDepth(copy->transform_.localDepth());
    for (auto& component : copy->components_) {
        component->object_ = &root;
        root.components_.push_back(std::move(component));
    }
    for (auto& child : copy->children_.TakeAll()) {
        child->parent_ = &root;
        // Copy does not mark its result as a template, so each moved node is marked here.
        child->VisitTree([](SceneObject& node) { node.isTemplate_ = true; });
        root.children_.Add(std::move(child));
    }
    LayoutChanged();
    RemapRefs(root, remap);
}

// ---- Creation and taking part

void SceneTree::OnComponentAdded(Component& component) {
    auto* behaviour = ComponentCast<Behaviour>(&component);
    // During a scene build this is left to ReplaceScene's pass. Otherwise a behaviour on an
    // inactive object gets its serial now, but Create passes it over until the object is
    // activated.
    if (!behaviour || building_) return;
    behaviour->serial_ = NextSerial();
    Create({behaviour});
}

// Undoes only what was done: OnDisable if the behaviour takes part, OnDestroy if it was created.
// One added to an object that was never active gets neither call.
void SceneTree::RetireComponent(Component& component) {
    if (auto* behaviour = ComponentCast<Behaviour>(&component)) {
        if (behaviour->taking_part_) {
            behaviour->taking_part_ = false;
            if (behaviour->type().Has(Moment::Disable)) behaviour->OnDisable();
        }
        if (behaviour->created_ && behaviour->type().Has(Moment::Destroy)) behaviour->OnDestroy();
        routines_.StopAllOwnedBy(*behaviour);
        LeaveMomentLists(*behaviour);
    }
    // Pending creation and starts hold refs: from here on they skip it.
    component.ReleaseRefs();
}

void SceneTree::KeepUntilFrameEnd(std::unique_ptr<Component> component) {
    removedComponents_.push_back(std::move(component));
}

void SceneTree::CreateTree(SceneObject& root) {
    std::vector<Behaviour*> behaviours;
    root.VisitTree([&](SceneObject& object) {
        ForEachBehaviour(object, [&](Behaviour& behaviour) {
            if (behaviour.serial_ == 0) behaviour.serial_ = NextSerial();
            behaviours.push_back(&behaviour);
        });
    });
    Create(behaviours);
}

void SceneTree::Create(const std::vector<Behaviour*>& candidates) {
    // Held as refs, since one OnCreate may remove a behaviour later in the order; its ref is then
    // empty and it is skipped.
    std::vector<Ref<Behaviour>> ordered(candidates.begin(), candidates.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        return CallOrderOf(*a) < CallOrderOf(*b);
    });
    for (const Ref<Behaviour>& ref : ordered) {
        Behaviour* behaviour = ref.Get();
        // An earlier OnCreate may have deactivated this object: it waits to be activated.
        if (!behaviour || behaviour->created_ || !behaviour->object().activeInHierarchy()) continue;
        // Set before OnCreate, so that a refresh or creation pass begun inside it does not create
        // this one a second time.
        behaviour->created_ = true;
        ForEachMomentList(*behaviour, [&](MomentList& list) { list.Add(*behaviour, CallOrderOf(*behaviour)); });
        if (behaviour->type().Has(Moment::Create)) behaviour->OnCreate();
        // OnCreate may have removed its own component. Otherwise the behaviour joins in now, so
        // its OnEnable comes before the next one's OnCreate.
        if (ref) RefreshTakingPart(*behaviour);
    }
}

void SceneTree::RefreshTakingPart(SceneObject& root) {
    // Sorted into two groups before any moment runs, as OnEnable and OnDisable may change the tree
    // being walked. Created behaviours only have their state brought up to date; the others get
    // the creation they missed while inactive.
    std::vector<Behaviour*> uncreated;
    std::vector<Ref<Behaviour>> created;
    root.VisitTree([&](SceneObject& object) {
        ForEachBehaviour(object, [&](Behaviour& behaviour) {
            if (behaviour.created_)
                created.emplace_back(&behaviour);
            else
                uncreated.push_back(&behaviour);
        });
    });
    for (const Ref<Behaviour>& behaviour : created)
        if (behaviour) RefreshTakingPart(*behaviour);
    if (!uncreated.empty()) {
        for (Behaviour* behaviour : uncreated)
            if (behaviour->serial_ == 0) behaviour->serial_ = NextSerial();
        Create(uncreated);
    }
}

void SceneTree::RefreshTakingPart(Behaviour& behaviour) {
    SceneObject& object = behaviour.object();
    bool takesPart = behaviour.created_ && behaviour.enabled_ && object.live_ && !object.destroyed_ &&
                     object.activeInHierarchy();
    // Acts on changes only: switching off a child under an inactive parent alters nothing and
    // calls nothing.
    if (takesPart == behaviour.taking_part_) return;
    behaviour.taking_part_ = takesPart;
    if (takesPart) {
        // A behaviour switched off and on again before it starts is queued twice; RunPendingStarts
        // skips the second entry, as it has started by then.
        if (!behaviour.started_) pendingStarts_.emplace_back(&behaviour);
        if (behaviour.type().Has(Moment::Enable)) behaviour.OnEnable();
    } else if (behaviour.type().Has(Moment::Disable)) {
        behaviour.OnDisable();
    }
}

void SceneTree::RunPendingStarts() {
    // OnStart may create objects whose starts join the queue; they run in this pass too.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* behaviour = pendingStarts_[i].Get();
        // One not taking part is dropped, not put off; taking part again puts it back in the
        // queue.
        if (!behaviour || behaviour->started_ || !behaviour->taking_part_) continue;
        behaviour->started_ = true;
        if (behaviour->type().Has(Moment::Start)) behaviour->OnStart();
    }
    pendingStarts_.clear();
}

void SceneTree::CallMoment(MomentList& list, void (Behaviour::*moment)()) {
    // A call may create behaviours: they wait for the next phase.
    list.Walk([moment](Behaviour& behaviour) {
        // Tested at the moment of the call, so a behaviour switched off by an earlier one in the
        // same walk is passed over.
        if (behaviour.taking_part_ && behaviour.started_) (behaviour.*moment)();
    });
}

void SceneTree::EnterBackground() {
    // A scene loaded the frame before has not started yet: it starts as its first frame would
    // start it, and hears this too. A held scene starts nothing.
    if (!suspended()) RunPendingStarts();
    CallMoment(backgroundCalls_, &Behaviour::OnEnterBackground);
}

void SceneTree::LeaveMomentLists(Behaviour& behaviour) {
    if (!behaviour.created_) return;
    ForEachMomentList(behaviour, [&](MomentList& list) { list.Remove(behaviour, CallOrderOf(behaviour)); });
}

void SceneTree::DeliverTrigger(SceneObject& object, Collider& other, bool entered) {
    Moment moment = entered ? Moment::TriggerEnter : Moment::TriggerLeave;
    std::vector<Ref<Behaviour>> due;
    ForEachBehaviour(object, [&](Behaviour& behaviour) {
        if (behaviour.type().Has(moment)) due.emplace_back(&behaviour);
    });
    // `other` stays valid: destruction waits for the end of the frame.
    for (const Ref<Behaviour>& ref : due) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour || !behaviour->taking_part_) continue;
        if (entered)
            behaviour->OnTriggerEnter(other);
        else
            behaviour->OnTriggerLeave(other);
    }
}

// ---- Destruction

void SceneTree::RunDestroys() {
    // OnDestroy may ask for more destruction; anything due by now goes in this pass.
    while (true) {
        // Due requests move to a list of their own, since OnDestroy may add to pendingDestroys_
        // while these are worked through.
        std::vector<Ref<SceneObject>>& due = dueDestroys_;
        due.clear();
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& pending) {
            if (!pending.object) return true;
            if (pending.due > time_.time() + kClockSlack) return false;
            due.push_back(pending.object);
            return true;
        });
        if (due.empty()) return;
        // A parent and child due together are each freed once: if the parent comes first, its
        // teardown empties the child's ref; if the child does, it is already detached from the
        // parent.
        for (const Ref<SceneObject>& ref : due) {
            SceneObject* object = ref.Get();
            if (!object) continue;  // went with an ancestor
            TearDown(*object);
            Detach(*object);  // the returned owner frees the tree here
        }
    }
}

void SceneTree::TearDown(SceneObject& object) {
    // Everything below learns it is dying before anything is called, so physics can tell
    // which contact partners survive.
    object.VisitTree([](SceneObject& node) { node.destroyed_ = true; });
    TearDownMarked(object);
}

void SceneTree::TearDownMarked(SceneObject& object) {
    object.destroyed_ = true;  // again: an OnDisable above may have added it since
    // Leaves first.
    for (const auto& child : object.children_.items()) TearDownMarked(*child);
    // Each OnDisable on this object comes before its first OnDestroy, and routines and list places
    // go only after both.
    ForEachBehaviour(object, [&](Behaviour& behaviour) {
        if (!behaviour.taking_part_) return;
        // Cleared before the call; with destroyed_ set, no refresh made inside it can switch the
        // behaviour on again.
        behaviour.taking_part_ = false;
        if (behaviour.type().Has(Moment::Disable)) behaviour.OnDisable();
    });
    ForEachBehaviour(object, [&](Behaviour& behaviour) {
        if (behaviour.created_ && behaviour.type().Has(Moment::Destroy)) behaviour.OnDestroy();
    });
    ForEachBehaviour(object, [&](Behaviour& behaviour) {
        routines_.StopAllOwnedBy(behaviour);
        LeaveMomentLists(behaviour);
    });
    // Emptied only after the moments have run, so those could still reach this object through
    // refs; holders elsewhere find nothing from here on.
    for (auto& component : object.components_) component->ReleaseRefs();
    object.ReleaseRefs();
    object.live_ = false;
}

void SceneTree::ClearRoots(ChildList& roots) {
    // Later roots first, so teardown mirrors creation.
    while (!roots.empty()) {
        TearDown(roots.back());
        roots.TakeBack();
        LayoutChanged();
    }
}

// ---- The frame

int SceneTree::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void SceneTree::RemoveHook(int id) {
    // Emptied first, not erased: RunHooks goes by index, so entries stay put until the outermost
    // pass ends.
    for (Hook& hook : hooks_)
        if (hook.id == id) hook.run = nullptr;
    if (hookRuns_ == 0) std::erase_if(hooks_, [](const Hook& hook) { return !hook.run; });
}

void SceneTree::RunHooks(FramePhase phase) {
    // Hooks added during the pass wait for the next one; removed ones are skipped at once,
    // since their owner may be gone.
    struct Pass {
        SceneTree& tree;
        explicit Pass(SceneTree& running) : tree(running) { ++tree.hookRuns_; }
        // Runs on an exception too, or the count would stay up and emptied hooks would never be
        // erased.
        ~Pass() {
            if (--tree.hookRuns_ == 0) std::erase_if(tree.hooks_, [](const Hook& hook) { return !hook.run; });
        }
    } pass(*this);
    for (size_t i = 0, count = hooks_.size(); i < count; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].run) continue;
        // Running a copy also lets a hook remove itself without destroying the function it is in.
        std::function<void()> run = hooks_[i].run;  // the list may grow while it runs
        run();
    }
}

void SceneTree::Resume() {
    if (suspensions_ == 0) throw std::logic_error("a scene resumed that was not suspended");
    --suspensions_;
}

void SceneTree::Frame(double realDelta) {
    // Decided as the frame begins, so the press that closes a panel never reaches the scene.
    if (suspended()) return HeldFrame(realDelta);
    double scaled = time_.BeginFrame(realDelta);
    RunHooks(FramePhase::Begin);
    RunPendingStarts();

    // Physics: fixed steps of scaled time; a time scale of 0 holds them.
    physicsAccumulator_ += scaled;
    int steps = 0;
    // With 2.5 fixed steps of time saved up, two run and 0.5 carries over to the next frame.
    while (physicsAccumulator_ + kClockSlack >= Time::kFixedDelta && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedDelta;
        ++steps;
        RunPendingStarts();
        // Set only around the step's hooks and calls, so the starts above run outside it.
        time_.inPhysicsStep_ = true;
        RunHooks(FramePhase::PhysicsStepBegin);
        CallMoment(physicsStepCalls_, &Behaviour::OnPhysicsStep);
        RunHooks(FramePhase::PhysicsStep);
        time_.inPhysicsStep_ = false;
    }
    // With 13 steps' worth of time, ten run and the three left are cut to one; a remainder below
    // one step is kept whole.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min<double>(physicsAccumulator_, Time::kFixedDelta);

    RunPendingStarts();
    CallMoment(frameCalls_, &Behaviour::OnFrame);

    // Placed between the per-frame and late-frame calls, so OnLateFrame sees what timed routines
    // did this frame.
    routines_.ResumeTimed();

    RunPendingStarts();
    CallMoment(lateFrameCalls_, &Behaviour::OnLateFrame);

    RunHooks(FramePhase::Draw);

    routines_.ResumeEndOfFrame();

    FinishFrame();
}

// Nothing in the scene is started, stepped or resumed by a held frame. Its hooks still run, and
// FinishFrame still carries out destroys and scene changes.
void SceneTree::HeldFrame(double realDelta) {
    time_.BeginFrame(realDelta, true);
    RunHooks(FramePhase::Begin);
    RunHooks(FramePhase::Draw);
    FinishFrame();
}

void SceneTree::FinishFrame() {
    RunDestroys();
    removedComponents_.clear();

    // The name is taken out before the load, so a LoadScene called from the new scene's OnCreate
    // stays pending until the next frame ends.
    if (!pendingScene_.empty()) ReplaceScene(std::exchange(pendingScene_, {}));
    RunHooks(FramePhase::End);
}

}  // namespace engine
