#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneTree.h"

namespace engine {

// Every component of the running scene that is a T, inactive ones too, in scene order (the
// scene's roots, then the kept objects), for a subsystem that needs them every frame: the
// scene is walked again only once its layout has changed, not on every frame.
template <class T>
class ComponentsInSceneOrder {
public:
    const std::vector<T*>& In(SceneTree& tree) {
        if (tree.layoutVersion() == version_) return found_;
        found_.clear();
        tree.VisitObjects([this](SceneObject& object) {
            for (const auto& component : object.components())
                if (T* found = ComponentCast<T>(component.get())) found_.push_back(found);
        });
        version_ = tree.layoutVersion();
        return found_;
    }

private:
    std::vector<T*> found_;
    uint64_t version_ = 0;  // no tree's layout is ever 0
};

}  // namespace engine
