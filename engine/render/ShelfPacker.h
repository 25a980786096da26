#pragma once

#include <optional>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

// Places rectangles one at a time in a fixed area, on shelves from the top down: each goes on
// the first shelf it suits, else opens a shelf below the last. Space is never given back.
class ShelfPacker {
public:
    // `gap` pixels stay clear right of and below every rectangle.
    ShelfPacker(SizeI area, int gap);

    // Where a rectangle of that size goes; nothing once the area has no room for it.
    std::optional<RectI> Place(SizeI size);

private:
    struct Shelf {
        int top = 0;
        int height = 0;  // the gap below included
        int used = 0;    // from the left, gaps included
    };
    // A shelf tall enough with room left; `snug` asks for one at most twice the height, so
    // short rectangles do not use up tall shelves while a new shelf can still open.
    Shelf* Suiting(SizeI size, bool snug);

    SizeI area_;
    int gap_;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
