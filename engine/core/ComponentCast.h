#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {
namespace detail {

inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastFails = PTRDIFF_MAX;

// Each class that code asks for gets a slot in every component type's table of casts.
size_t NewCastSlot();
template <class T>
size_t CastSlot() {
    static const size_t slot = NewCastSlot();
    return slot;
}

inline std::ptrdiff_t& CastOffset(const ComponentType& type, size_t slot) {
    if (slot >= type.castOffsets.size()) type.castOffsets.resize(slot + 1, kCastUnknown);
    return type.castOffsets[slot];
}

}  // namespace detail

// The component as a T (its own class, a base, or an interface it also implements), or null:
// what dynamic_cast answers. Every instance of a component type has the same layout, so the
// answer is asked once per type and class, then read from the type's table: lookups by class
// sit on every frame's path.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        std::ptrdiff_t& offset = detail::CastOffset(component->type(), detail::CastSlot<T>());
        if (offset == detail::kCastUnknown) {
            T* cast = dynamic_cast<T*>(component);
            offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                          : detail::kCastFails;
        }
        if (offset == detail::kCastFails) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
