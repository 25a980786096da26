#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("cutlass %s\n", CUTLASS_VERSION);
            return 0;
        }
    }
    std::printf("Cutlass Coast %s\n", CUTLASS_VERSION);
    return 0;
}
