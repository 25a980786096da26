#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Building a template needed that template again. names runs from the template asked for
// again through those built on the way back to it; the loader of the first turns this into
// a ContentError at its own copy.
struct TemplateCycle : std::runtime_error {
    explicit TemplateCycle(std::vector<std::string> round)
        : std::runtime_error(Describe(round)), names(std::move(round)) {}

    std::vector<std::string> names;

private:
    static std::string Describe(const std::vector<std::string>& round) {
        std::string text = "the template \"" + round.front() + "\"";
        if (round.size() == 1) return text + " holds a copy of itself";
        text += " leads back to itself through ";
        for (size_t i = 1; i < round.size(); ++i) text += (i > 1 ? ", " : "") + round[i];
        return text;
    }
};

}  // namespace engine
