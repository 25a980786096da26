#include <cstdio>
#include <cstring>

namespace {

void PrintHelp() {
    std::printf(
        "usage: cutlass [--help] [--version]\n"
        "Cutlass Coast, a pirate action game.\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("cutlass %s\n", CUTLASS_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        std::fprintf(stderr, "cutlass: unknown option %s\n", argv[i]);
        PrintHelp();
        return 2;
    }
    std::printf("Cutlass Coast %s: the window arrives with the presentation layer.\n", CUTLASS_VERSION);
    return 0;
}
