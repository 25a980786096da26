#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/JsonDocument.h"

namespace engine {

// A rectangle of characters written as a list of equally wide strings, row 0 on top: the
// way pixel art frames and level layouts are drawn in text.
class CharacterGrid {
public:
    // what names the grid in messages, e.g. "frame \"idle0\"". Throws ContentError for a grid
    // that is not a list of strings, is empty, or has rows of different widths.
    CharacterGrid(const JsonDocument& doc, const nlohmann::json& rows, std::string what);

    int width() const { return width_; }
    int height() const { return static_cast<int>(rows_.size()); }
    char At(int column, int row) const { return Row(row)[static_cast<size_t>(column)]; }

    // Throws at the first character that known refuses, naming it and the list it is not in
    // ("palette", "legend").
    void RequireKnown(const std::function<bool(char)>& known, const std::string& listName) const;
    // An error at a character's place in the file.
    ContentError ErrorAt(int column, int row, const std::string& message) const;

private:
    const std::string& Row(int row) const { return rows_[static_cast<size_t>(row)]->get_ref<const std::string&>(); }

    const JsonDocument& doc_;
    std::string what_;
    std::vector<const nlohmann::json*> rows_;
    int width_ = 0;
};

}  // namespace engine
