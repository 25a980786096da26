#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneTree;
class SceneObject;
class Transform;

// A part of a scene object. Owned by its object; it never outlives it.
class Component : public Referenceable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    SceneTree& tree() const;
    // A subsystem of the tree (physics, input, saved progress, ...); throws when none was
    // provided. Defined in SceneTree.h.
    template <class T> T& Subsystem() const;
    const ComponentType& type() const { return *type_; }

    // Lookups from this component's object (defined in SceneObject.h).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    friend class SceneObject;
    friend class SceneTree;
    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool removed_ = false;  // taken off its object, freed at the end of the frame
};

}  // namespace engine
