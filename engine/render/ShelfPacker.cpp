/*
 * Fills shelves left to right, trying a snug shelf, then a new one, then any with room, so a short
 * rectangle goes on a much taller shelf only as a last resort.
 */
#include "engine/render/ShelfPacker.h"

namespace engine {

ShelfPacker::ShelfPacker(SizeI area, int gap) : area_(area), gap_(gap) {}

ShelfPacker::Shelf* ShelfPacker::Suiting(SizeI size, bool snug) {
    const int height = size.h + gap_;
    // With a gap of 1, a rectangle 10 high needs 11, so snug accepts shelves from 11 to 22.
    for (Shelf& shelf : shelves_)
        if (shelf.height >= height && (!snug || shelf.height <= 2 * height) && shelf.used + size.w <= area_.w)
            return &shelf;
    return nullptr;
}

std::optional<RectI> ShelfPacker::Place(SizeI size) {
    if (size.w <= 0 || size.h <= 0) return std::nullopt;
    Shelf* shelf = Suiting(size, true);
    const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    // A gap may fall off the area's edge: nothing is placed there.
    if (!shelf && top + size.h <= area_.h && size.w <= area_.w)
        shelf = &shelves_.emplace_back(Shelf{top, size.h + gap_, 0});
    if (!shelf) shelf = Suiting(size, false);
    if (!shelf) return std::nullopt;
    const RectI placed{shelf->used, shelf->top, size.w, size.h};
    // This may pass the area's width by up to the gap; the shelf then suits nothing more.
    shelf->used += size.w + gap_;
    return placed;
}

}  // namespace engine
