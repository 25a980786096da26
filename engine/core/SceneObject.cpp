#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* at = this; at; at = at->parent_)
        if (!at->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (live_) engine_->RefreshTakingPart(*this);
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*engine_, std::move(name));
    child->isTemplate_ = isTemplate_;
    child->live_ = live_;
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) return;
    if (isTemplate_ || (parent && parent->isTemplate_ != isTemplate_))
        throw std::logic_error("templates cannot be re-parented: " + name_);
    for (const SceneObject* at = parent; at; at = at->parent_)
        if (at == this) throw std::logic_error("an object cannot become its own descendant: " + name_);
    Vec2 worldPosition = transform_.position();
    float worldRotation = transform_.rotation();
    engine_->Attach(engine_->Detach(*this), parent);
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    if (live_) engine_->RefreshTakingPart(*this);
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.create();
    component->object_ = this;
    component->type_ = &type;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    if (live_) engine_->OnComponentAdded(added);
    return added;
}

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

}  // namespace engine
