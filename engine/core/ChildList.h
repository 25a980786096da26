#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class SceneObject;

// Owned objects in scene order: an object's children, or the scene's roots. Each object knows
// its slot, so taking one out is found at once and leaves a hole instead of moving the rest
// along: destroying a crowd of siblings costs what making it did. The holes are closed up once
// they outnumber the objects, and whenever the list is asked for as a span. Lookups that call
// no other code iterate past the holes; walks that call out (visitors, teardown) go over the
// span, so what they call may look at the list too without moving it under them.
class ChildList {
public:
    using Owned = std::unique_ptr<SceneObject>;

    class Iterator {
    public:
        Iterator(const Owned* at, const Owned* end) : at_(at), end_(end) { SkipHoles(); }
        const Owned& operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            SkipHoles();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipHoles() {
            while (at_ != end_ && !*at_) ++at_;
        }
        const Owned* at_;
        const Owned* end_;
    };

    // Without holes, so valid until the list next changes.
    std::span<const Owned> items() const;
    Iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    Iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
    size_t size() const { return slots_.size() - holes_; }
    bool empty() const { return size() == 0; }
    SceneObject& back() const { return *slots_.back(); }

    SceneObject& Add(Owned object);
    // Null when the object is not in this list.
    Owned Take(const SceneObject& object);
    Owned TakeBack();
    std::vector<Owned> TakeAll();

private:
    void CloseHoles() const;

    // Never ends with a hole, so the last slot is the last object.
    mutable std::vector<Owned> slots_;
    mutable size_t holes_ = 0;
};

}  // namespace engine
