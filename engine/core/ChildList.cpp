/*
 * Keeps owned objects in order, with null holes where some were taken, and keeps slot_ equal to
 * each held object's index.
 */
#include "engine/core/ChildList.h"

#include "engine/core/SceneObject.h"

namespace engine {

std::span<const ChildList::Owned> ChildList::items() const {
    CloseHoles();
    return slots_;
}

SceneObject& ChildList::Add(Owned object) {
    object->slot_ = slots_.size();
    slots_.push_back(std::move(object));
    return *slots_.back();
}

ChildList::Owned ChildList::Take(const SceneObject& object) {
    const size_t slot = object.slot_;
    // The stored slot may belong to another list, so the pointer has to match too.
    if (slot >= slots_.size() || slots_[slot].get() != &object) return nullptr;
    Owned taken = std::move(slots_[slot]);
    ++holes_;
    // Trailing holes go at once, since back() dereferences the last slot.
    while (!slots_.empty() && !slots_.back()) {
        slots_.pop_back();
        --holes_;
    }
    // Closing up costs no more than the takes that made the holes.
    if (holes_ > size()) CloseHoles();
    return taken;
}

// The list must not be empty.
ChildList::Owned ChildList::TakeBack() { return Take(back()); }

std::vector<ChildList::Owned> ChildList::TakeAll() {
    CloseHoles();
    std::vector<Owned> all = std::move(slots_);
    slots_.clear();
    return all;
}

void ChildList::CloseHoles() const {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        if (!slots_[slot]) continue;
        // Set before the move, which leaves the old slot null.
        slots_[slot]->slot_ = kept;
        if (slot != kept) slots_[kept] = std::move(slots_[slot]);
        ++kept;
    }
    slots_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
