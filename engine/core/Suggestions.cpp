/*
 * Walks the known names in their given order and joins those near enough to the asked name into a
 * hint, rating nearness with a one-row edit-distance table.
 */
#include "engine/core/Suggestions.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Case-blind edit distance.
size_t Distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            // Here row[j] is still the previous row's value and row[j - 1] this row's, so diagonal
            // must keep the overwritten one.
            size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string Suggestions(std::string_view name, const std::vector<std::string>& known) {
    std::string close;
    int found = 0;
    for (const std::string& candidate : known) {
        // The first three in list order win, even if a later name is nearer.
        if (found == 3 || Distance(name, candidate) > 2) continue;
        close += (found++ == 0 ? "" : ", ") + candidate;
    }
    return close.empty() ? "" : "; did you mean " + close + "?";
}

}  // namespace engine
