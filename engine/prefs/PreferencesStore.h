#pragma once

#include "engine/prefs/Database.h"
#include "engine/prefs/SaveLock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Saved progress and settings: integer values under case-sensitive keys, kept in an SQLite
// file that other services may add their own tables to. Every write is committed before
// SetInt returns, so a game that is killed keeps everything it saved. A file that cannot be
// read as a store is moved aside (never deleted) and a fresh store begins in its place.
// While another program holds the file's write lock, writes are held in memory instead and
// go in once it frees. Main thread only.
class PreferencesStore {
public:
    using WriteListener = std::function<void(const std::string& key, int32_t value)>;

    // prefs.sqlite in the player's data directory (DataDirectory()).
    static std::string DefaultPath();

    // Whether other stores may open the file while this one has it. The game takes its save
    // alone: two copies of the game on one save would each write over what the other saved.
    enum class Sharing { Shared, Alone };

    // Opens or creates the store, creating its directory if needed. ":memory:" keeps nothing.
    // Throws std::runtime_error (a DatabaseError for SQLite failures) naming the path, also
    // when taking the file alone and another store has it so.
    explicit PreferencesStore(const std::string& path, Sharing sharing = Sharing::Shared);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Absent keys read 0; held writes read as written. Values written by other tools outside
    // int32 range are clamped.
    int32_t GetInt(const std::string& key) const;
    // Committed on return (unless a transaction begun through database() is open). When another
    // program holds the file past the database's busy wait, the value is held instead (logged
    // once until the file frees) and the held values go in with the next write or WriteHeld.
    // Throws if the write failed otherwise.
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;
    // Every saved preference, held ones included, sorted by key (byte order).
    std::vector<std::pair<std::string, int32_t>> All() const;

    // Writes every held value in one transaction if the file is free now, without waiting;
    // true once nothing is held. The engine calls it every frame.
    bool WriteHeld();
    size_t HeldCount() const { return held_.size(); }

    // Called after each successful write; a held value is heard when it goes in.
    void SetWriteListener(WriteListener listener);

    // The file a damaged save was moved to when this store opened; empty when none was.
    const std::string& MovedAsideTo() const { return movedAsideTo_; }

    // The same connection, for services that keep their own tables in the save file.
    Database& database() { return *database_; }

private:
    void Open();
    void PrepareStatements();
    void Write(const std::string& key, int32_t value);
    bool WriteHeldWaiting(std::chrono::milliseconds wait);

    std::string path_;
    Sharing sharing_;
    // Outlives the connection, so a store taken alone is closed before another can take it.
    std::unique_ptr<SaveLock> lock_;
    std::unique_ptr<Database> database_;
    // Reading through a statement steps it, hence mutable.
    mutable Statement get_;
    mutable Statement all_;
    Statement set_;
    WriteListener listener_;
    std::map<std::string, int32_t> held_;
    std::string movedAsideTo_;
};

}  // namespace engine
