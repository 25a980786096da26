/*
 * Keeps the entries as a prefix in call order, up to sorted_, and a tail of later additions, so
 * adding is a plain append and the order is restored only when no walk is running.
 */
#include "engine/core/MomentList.h"

#include <algorithm>

namespace engine {

bool MomentList::Before(const Entry& a, const Entry& b) { return a.key < b.key; }

void MomentList::Add(Behaviour& behaviour, Key key) { entries_.push_back({key, &behaviour}); }

void MomentList::Remove(const Behaviour& behaviour, Key key) {
    // Sorting moves entries, which would make a walk going by index skip or repeat behaviours.
    if (walks_ == 0) Sort();
    auto sorted = entries_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    auto found = std::lower_bound(entries_.begin(), sorted, Entry{key, nullptr}, Before);
    if (found == sorted || found->key != key)
        // Added during the walk under way, so still past its end.
        found = std::find_if(sorted, entries_.end(), [&](const Entry& entry) { return entry.behaviour == &behaviour; });
    // An entry already emptied fails this test too, so removing twice doesn't count its gap twice.
    if (found == entries_.end() || found->behaviour != &behaviour) return;
    // Emptied rather than erased, so the indexes of a walk under way still hold; Settle closes the
    // gap later.
    found->behaviour = nullptr;
    ++gaps_;
}

void MomentList::Sort() {
    if (sorted_ == entries_.size()) return;
    auto sorted = entries_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    std::sort(sorted, entries_.end(), Before);
    // Both halves are in order by now: with 100 old entries and 3 new ones, only the 3 are sorted
    // before the merge.
    std::inplace_merge(entries_.begin(), sorted, entries_.end(), Before);
    sorted_ = entries_.size();
}

void MomentList::Settle() {
    Sort();
    if (gaps_ == 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.behaviour; });
    sorted_ = entries_.size();
    gaps_ = 0;
}

}  // namespace engine
