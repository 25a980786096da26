#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The usage lines `cutlass --help` prints from the script command table.
std::vector<std::string> HelpUsages() {
    std::FILE* help = ::popen("'" CUTLASS_BINARY "' --help", "r");
    std::vector<std::string> usages;
    if (!help) return usages;
    std::string text;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, help)) > 0;) text.append(buffer, read);
    ::pclose(help);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && line.rfind("script commands", 0) != 0) {}
    // "  USAGE  DESCRIPTION": a usage line never holds two blanks in a row.
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0)
        usages.push_back(line.substr(2, line.find("  ", 2) - 2));
    return usages;
}

TEST(ScriptCommandsDoc, ArchitectureTableListsEveryUsageLine) {
    std::vector<std::string> usages = HelpUsages();
    ASSERT_FALSE(usages.empty()) << "--help lists no script commands";
    std::stringstream docs;
    docs << std::ifstream(CUTLASS_ARCHITECTURE_DOC).rdbuf();
    for (const std::string& usage : usages) {
        std::string cell;  // a table cell escapes its pipes
        for (char c : usage) cell += c == '|' ? std::string("\\|") : std::string(1, c);
        EXPECT_NE(docs.str().find("| `" + cell + "` |"), std::string::npos) << "docs/ARCHITECTURE.md lacks " << usage;
    }
}

}  // namespace
