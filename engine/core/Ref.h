#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Referenceable;

namespace detail {
// Shared by every Ref to one target; the engine clears it when the target is destroyed.
struct RefSlot {
    Referenceable* target;
};
}  // namespace detail

// Base of everything a Ref can point at: scene objects and components.
class Referenceable {
public:
    Referenceable() : slot_(std::make_shared<detail::RefSlot>(detail::RefSlot{this})) {}
    // A copy is a different thing: it gets its own identity.
    Referenceable(const Referenceable&) : Referenceable() {}
    Referenceable& operator=(const Referenceable&) { return *this; }
    virtual ~Referenceable() { slot_->target = nullptr; }

    const std::shared_ptr<detail::RefSlot>& RefSlot() const { return slot_; }

private:
    friend class SceneTree;
    // Every Ref reads empty from now on, though the memory may live until the end of the frame.
    void ReleaseRefs() { slot_->target = nullptr; }

    std::shared_ptr<detail::RefSlot> slot_;
};

// Old target -> its copy; used when a template is instantiated.
using RefRemap = std::unordered_map<const Referenceable*, Referenceable*>;

// A weak reference to a scene object or component: reads empty once the target is destroyed.
// Holding one never keeps the target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : slot_(target ? target->RefSlot() : nullptr) {}
    Ref(T& target) : slot_(target.RefSlot()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!slot_ || !slot_->target) return nullptr;
        // The slot was filled from a T (or a copy of one), so the downcast is exact.
        return static_cast<T*>(slot_->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // Points a reference into a template at the matching part of its copy.
    void Remap(const RefRemap& remap) {
        T* target = Get();
        if (!target) return;
        auto found = remap.find(target);
        if (found != remap.end()) *this = Ref(static_cast<T*>(found->second));
    }

private:
    std::shared_ptr<detail::RefSlot> slot_;
};

}  // namespace engine
