#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// The subsystems a scene tree's components may reach (physics, input, saved progress, ...),
// one per type, provided by whoever assembles the game. The tree knows them only as slots,
// so nothing here names a layer above.
class Subsystems {
public:
    // Null empties the slot. The subsystem must outlive its use.
    template <class T>
    void Provide(T* subsystem) {
        size_t slot = SlotOf<T>();
        if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
        slots_[slot] = subsystem;
    }

    template <class T>
    T* Find() const {
        size_t slot = SlotOf<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

    // Throws std::logic_error when nobody provided one: a missing subsystem is a wiring fault.
    template <class T>
    T& Get() const {
        if (T* found = Find<T>()) return *found;
        throw std::logic_error(std::string("no subsystem of type ") + typeid(T).name() + " was provided");
    }

private:
    static size_t NextSlot() {
        static size_t next = 0;
        return next++;
    }
    // One slot number per type for the whole process, so a lookup is an index.
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    std::vector<void*> slots_;
};

}  // namespace engine
