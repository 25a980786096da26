/*
 * Changes the active flag, parent and components of a scene node and tells its SceneTree, which
 * creates, enables, disables or retires the behaviours concerned. Only live nodes get that; in a
 * template the same edits just change data. The tree's reaction can call a behaviour's moments
 * before the edit returns, so flags and lists are set before it is asked.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneTree.h"

namespace engine {

SceneObject::SceneObject(SceneTree& tree, std::string name)
    : tree_(&tree), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* at = this; at; at = at->parent_)
        if (!at->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (live_) tree_->RefreshTakingPart(*this);
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*tree_, std::move(name));
    child->isTemplate_ = isTemplate_;
    child->live_ = live_;
    child->parent_ = this;
    tree_->LayoutChanged();
    return children_.Add(std::move(child));
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) return;
    if (isTemplate_ || (parent && parent->isTemplate_ != isTemplate_))
        throw std::logic_error("templates cannot be re-parented: " + name_);
    // Starting at the new parent itself also catches an object being set as its own parent.
    for (const SceneObject* at = parent; at; at = at->parent_)
        if (at == this) throw std::logic_error("an object cannot become its own descendant: " + name_);
    // Read under the old parent, then set again under the new one, so the object stays where it
    // was.
    Vec2 worldPosition = transform_.position();
    float worldRotation = transform_.rotation();
    tree_->Attach(tree_->Detach(*this), parent);
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    if (live_) tree_->RefreshTakingPart(*this);
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.create();
    component->object_ = this;
    component->type_ = &type;
    components_.push_back(std::move(component));
    tree_->LayoutChanged();
    // Taken before the tree is told, since an OnCreate may add further components and change what
    // is at the back.
    Component& added = *components_.back();
    if (live_) tree_->OnComponentAdded(added);
    return added;
}

void SceneObject::RemoveComponent(Component& component) {
    if (&component.object() != this) throw std::logic_error("the component is not on " + name_);
    if (isTemplate_) throw std::logic_error("components of a template cannot be removed: " + name_);
    // A dying object takes its components with it; a second removal finds it already going.
    if (destroyed_ || component.removed_) return;
    // Set before the moments run, so an OnDisable that removes its own component again returns
    // early.
    component.removed_ = true;
    if (live_) tree_->RetireComponent(component);
    // Looked up after the moments ran: they may have added components.
    auto found = std::find_if(components_.begin(), components_.end(),
                              [&](const auto& held) { return held.get() == &component; });
    tree_->KeepUntilFrameEnd(std::move(*found));
    components_.erase(found);
    tree_->LayoutChanged();
}

}  // namespace engine
