// Cost of saving one preference: a committed write to the save file, with the in-memory
// store for comparison, and the cost of a read.
#include "engine/prefs/PreferencesStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Owns a fresh directory and the store inside it, so each benchmark call starts with no saved rows
// and leaves no files behind.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "cutlass-prefs-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern holds the real path only after this call
        // succeeds.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        directory_ = pattern;
        store_ = std::make_unique<engine::PreferencesStore>((directory_ / "prefs.sqlite").string());
    }
    ~TempStore() {
        // The store goes first, so its file is no longer in use when the directory is removed.
        store_.reset();
        // Taking an error code keeps remove_all from reporting a failed cleanup by throwing out of
        // the destructor.
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::PreferencesStore& store() { return *store_; }

private:
    fs::path directory_;
    std::unique_ptr<engine::PreferencesStore> store_;
};

// A spread of keys like a real save: some new rows, mostly overwrites.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 256; ++i) keys.push_back("progress/island_" + std::to_string(i) + "/chests");
    return keys;
}

// The counter picks the key and is also the value: writes 0 to 255 add rows, then write 256
// returns to key 0 and replaces 0 with 256, so an overwrite always changes the stored value.
void WriteLoop(benchmark::State& state, engine::PreferencesStore& store) {
    const auto keys = Keys();
    int32_t value = 0;
    for (auto _ : state) {
        store.SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SetIntFile(benchmark::State& state) {
    TempStore temp;
    WriteLoop(state, temp.store());
}
// Wall time counts the waits on the disk, which CPU time would miss.
BENCHMARK(BM_SetIntFile)->UseRealTime();

void BM_SetIntMemory(benchmark::State& state) {
    engine::PreferencesStore store(":memory:");
    WriteLoop(state, store);
}
BENCHMARK(BM_SetIntMemory);

void BM_GetIntFile(benchmark::State& state) {
    TempStore temp;
    const auto keys = Keys();
    // Filled before the timed loop, so every read finds a stored row.
    for (size_t i = 0; i < keys.size(); ++i) temp.store().SetInt(keys[i], static_cast<int32_t>(i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store().GetInt(keys[next]));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntFile);

}  // namespace

BENCHMARK_MAIN();
