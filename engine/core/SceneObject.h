#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ChildList.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneTree;

// A node of a scene or of a template: name, tag, active flag, transform, components and children.
// Owned by its parent (or by the scene, the kept set or the template library at the root).
class SceneObject : public Referenceable {
public:
    SceneObject(SceneTree& tree, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    std::span<const std::unique_ptr<SceneObject>> children() const { return children_.items(); }
    // Creates an empty child at local position (0, 0).
    SceneObject& CreateChild(std::string name);
    // Keeps the world position and rotation. Null makes it a root of its scene.
    void SetParent(SceneObject* parent);

    // A template is never started; its components are read and copied, never called.
    bool isTemplate() const { return isTemplate_; }
    // Destroy has been asked for or is under way.
    bool isDestroyed() const { return destroyed_; }
    SceneTree& tree() const { return *tree_; }

    template <class T> T& AddComponent();
    Component& AddComponent(const ComponentType& type);
    // Takes the component off at once: OnDisable and OnDestroy (as far as it got), its
    // routines stop and its refs empty. Its memory lasts to the end of the frame, so pointers
    // held by the calling code stay good, and a creation pass under way skips it.
    void RemoveComponent(Component& component);
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Own object first, then children depth first. Without includeInactive, inactive objects
    // (and everything under them) are skipped.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Own object, then the nearest ancestor that carries one.
    template <class T> T* GetComponentInParent() const;

    // Depth-first, own object first: the scene order.
    template <class F> void VisitTree(F&& visit);

private:
    friend class SceneTree;
    friend class TemplateLibrary;
    friend class ChildList;

    SceneTree* tree_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool isTemplate_ = false;
    bool destroyed_ = false;
    bool live_ = false;  // belongs to the running scene (or the kept set)
    SceneObject* parent_ = nullptr;
    size_t slot_ = 0;  // where its parent's (or the scene's) list holds it
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    ChildList children_;
};

template <class T>
T& SceneObject::AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* found = ComponentCast<T>(component.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* typed = ComponentCast<T>(component.get())) found.push_back(typed);
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    found = GetComponents<T>();
    for (const auto& child : children_) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* at = this; at; at = at->parent_)
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

template <class F>
void SceneObject::VisitTree(F&& visit) {
    visit(*this);
    // Over the list without holes: the visit may look at it too.
    for (const auto& child : children_.items()) child->VisitTree(visit);
}

inline Transform& Component::transform() const { return object_->transform(); }
inline SceneTree& Component::tree() const { return object_->tree(); }

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

}  // namespace engine
