#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The created behaviours whose type overrides one moment called over the whole scene (each
// frame's, or going to the background), in call order: type order number, then serial. A walk
// goes by index over the behaviours there when it began: ones added meanwhile wait past its
// end for the next walk, and ones removed leave an empty slot. So no walk copies the list, and
// a removal is a binary search. Between walks the added ones are merged into place and the
// empty slots closed up.
class MomentList {
public:
    struct Key {
        int order;
        uint64_t serial;
        auto operator<=>(const Key&) const = default;
    };

    void Add(Behaviour& behaviour, Key key);
    void Remove(const Behaviour& behaviour, Key key);
    template <class F> void Walk(F&& call);

private:
    struct Entry {
        Key key;
        Behaviour* behaviour;  // null once removed
    };

    static bool Before(const Entry& a, const Entry& b);
    // Merges the behaviours added since the last walk into call order.
    void Sort();
    void Settle();

    std::vector<Entry> entries_;
    size_t sorted_ = 0;  // entries_ before this index are in call order
    size_t gaps_ = 0;
    int walks_ = 0;
};

template <class F>
void MomentList::Walk(F&& call) {
    if (walks_ == 0) Settle();
    struct Walking {
        int& walks;
        explicit Walking(int& count) : walks(count) { ++walks; }
        ~Walking() { --walks; }
    } walking(walks_);
    for (size_t i = 0, count = entries_.size(); i < count; ++i)
        if (Behaviour* behaviour = entries_[i].behaviour) call(*behaviour);
}

}  // namespace engine
