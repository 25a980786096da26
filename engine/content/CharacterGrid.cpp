/*
 * Checks that JSON rows form a non-empty rectangle of characters and reports a bad character at
 * its place in the file. The constructor stores pointers to the row values instead of copying
 * their text, so the JSON must outlive the grid. Characters are bytes: a letter that UTF-8 writes
 * in two bytes takes two columns.
 */
#include "engine/content/CharacterGrid.h"

namespace engine {
namespace {

// Characters that a JSON string may hold without an escape, so each takes one column of text.
bool WrittenAsItself(const std::string& text) {
    // Where char is signed, bytes from 128 up are negative and fail the first test; where it is
    // not, they fail the second.
    for (char c : text)
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
    return true;
}

std::string Characters(int count) { return std::to_string(count) + (count == 1 ? " character" : " characters"); }

std::string Shown(char c) {
    if (c >= 0x20 && c <= 0x7E) return std::string("'") + c + "'";
    return "byte " + std::to_string(static_cast<unsigned char>(c));
}

}  // namespace

CharacterGrid::CharacterGrid(const JsonDocument& doc, const nlohmann::json& rows, std::string what)
    : doc_(doc), what_(std::move(what)) {
    for (const auto& row : doc.Array(rows)) {
        // Called only for its type check, so that Row can rely on every stored value being a
        // string.
        doc.String(row);
        rows_.push_back(&row);
    }
    if (rows_.empty()) throw doc.ErrorAt(rows, what_ + " has no rows");
    width_ = static_cast<int>(Row(0).size());
    if (width_ == 0) throw doc.ErrorAt(*rows_[0], what_ + " has an empty first row");
    for (int row = 1; row < height(); ++row) {
        int width = static_cast<int>(Row(row).size());
        if (width != width_)
            throw doc.ErrorAt(*rows_[static_cast<size_t>(row)], "row " + std::to_string(row + 1) + " of " + what_ +
                                                                    " is " + Characters(width) + " wide; expected " +
                                                                    std::to_string(width_) + ", the width of row 1");
    }
}

void CharacterGrid::RequireKnown(const std::function<bool(char)>& known, const std::string& listName) const {
    // Goes row by row, left to right, so the first bad character in reading order is the one
    // reported.
    for (int row = 0; row < height(); ++row)
        for (int column = 0; column < width_; ++column)
            if (!known(At(column, row)))
                throw ErrorAt(column, row,
                              Shown(At(column, row)) + " at column " + std::to_string(column + 1) + " of row " +
                                  std::to_string(row + 1) + " of " + what_ + " is not in the " + listName);
}

ContentError CharacterGrid::ErrorAt(int column, int row, const std::string& message) const {
    const nlohmann::json& value = *rows_[static_cast<size_t>(row)];
    // With the quote at column 9, the character at index 2 is at 9 + 1 + 2 = 12; for a row that is
    // not plain, the place stays at the quote.
    SourcePlace place = doc_.PlaceOf(value);
    // The place is the opening quote; escapes would shift the text, so only plain rows say
    // which column of the file holds the character.
    if (place.line > 0 && WrittenAsItself(Row(row))) place.column += 1 + column;
    return ContentError(doc_.file(), place, message);
}

}  // namespace engine
