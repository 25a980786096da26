/*
 * Enforces the layer order of the source folders against the table in the architecture document.
 * The table is turned into a map from folder to height, then the .h and .cpp files under the three
 * top folders are scanned for quoted includes, and each one must lead to the same folder or a
 * strictly lower layer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Three steps up from this file: engine, tests, then the root. Moving the file to another depth
// breaks the path.
const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

// A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Folder -> its row in the docs' layer table, counted from the bottom; one row is one layer.
std::map<std::string, int> LayerTable() {
    std::string docs = Read(kRoot / "docs" / "ARCHITECTURE.md");
    size_t start = docs.find("<!-- layers: top first -->");
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(start == std::string::npos ? "" : docs.substr(start));
    std::getline(lines, docs);  // the marker
    // The table ends at the first line that does not start with a bar.
    for (std::string line; std::getline(lines, line) && line.starts_with("|");) {
        std::string firstCell = line.substr(1, line.find('|', 1) - 1);
        std::vector<std::string> folders;
        static const std::regex kFolder("`([a-z/]+)`");
        for (std::sregex_iterator at(firstCell.begin(), firstCell.end(), kFolder), end; at != end; ++at)
            folders.push_back((*at)[1]);
        // Header and separator rows name no folder in backquotes, so they don't count as layers.
        if (!folders.empty()) rows.push_back(folders);
    }
    std::map<std::string, int> layer;
    // The top row gets the highest number: with three rows they are 3, 2 and 1. Folders in one row
    // share a number.
    for (size_t row = 0; row < rows.size(); ++row)
        for (const std::string& folder : rows[row]) layer[folder] = static_cast<int>(rows.size() - row);
    return layer;
}

// The most specific folder of the table that holds the path, or "" when none does.
std::string FolderOf(const std::string& path, const std::map<std::string, int>& layers) {
    std::string best;
    // The added slash keeps a folder from claiming a neighbour whose name merely begins the same
    // way; the longest match wins over its parents.
    for (const auto& [folder, row] : layers)
        if (path.starts_with(folder + "/") && folder.size() > best.size()) best = folder;
    return best;
}

TEST(Layers, NoIncludeRunsUpOrAcrossALayer) {
    const std::map<std::string, int> layers = LayerTable();
    ASSERT_TRUE(layers.contains("engine/core")) << "docs/ARCHITECTURE.md has no layer table";
    static const std::regex kInclude(R"(#include "((?:app|game|engine)/[^"]+)\")");
    int checked = 0;
    for (const char* top : {"app", "game", "engine"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot / top)) {
            std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::string file = std::filesystem::relative(entry.path(), kRoot).generic_string();
            std::string from = FolderOf(file, layers);
            ASSERT_FALSE(from.empty()) << file << " lies in no folder of the layer table";
            std::string text = Read(entry.path());
            for (std::sregex_iterator at(text.begin(), text.end(), kInclude), end; at != end; ++at) {
                std::string to = FolderOf((*at)[1], layers);
                ++checked;
                if (to == from) continue;
                if (to.empty()) {
                    ADD_FAILURE() << file << " includes " << (*at)[1] << ", which lies in no layer";
                    continue;
                }
                // Strictly lower, so two different folders of one row may not include each other.
                EXPECT_LT(layers.at(to), layers.at(from)) << file << " includes " << (*at)[1];
            }
        }
    }
    // Guards against passing because the scan or the pattern found almost nothing.
    EXPECT_GT(checked, 100);
}

}  // namespace
