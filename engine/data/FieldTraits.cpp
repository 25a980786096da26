#include "engine/data/FieldTraits.h"

#include "engine/core/SceneObject.h"

namespace engine {

nlohmann::json DescribeReferenceTarget(const Referenceable* target) {
    if (!target) return nullptr;
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) return object->name();
    if (const auto* component = dynamic_cast<const Component*>(target))
        return {{"object", component->object().name()}, {"type", component->type().name}};
    return nullptr;
}

}  // namespace engine
