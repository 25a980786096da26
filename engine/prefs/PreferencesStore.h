#pragma once

#include "engine/prefs/Database.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Saved progress and settings: integer values under case-sensitive keys, kept in an SQLite
// file that other services may add their own tables to. Every write is committed before
// SetInt returns, so a game that is killed keeps everything it saved. A file that cannot be
// read as a store is moved aside (never deleted) and a fresh store begins in its place.
// Main thread only.
class PreferencesStore {
public:
    using WriteListener = std::function<void(const std::string& key, int32_t value)>;

    // $XDG_DATA_HOME/cutlass-coast/prefs.sqlite, else ~/.local/share/cutlass-coast/prefs.sqlite.
    static std::string DefaultPath();

    // Opens or creates the store, creating its directory if needed. ":memory:" keeps nothing.
    // Throws std::runtime_error (a DatabaseError for SQLite failures) naming the path.
    explicit PreferencesStore(const std::string& path);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Absent keys read 0. Values written by other tools outside int32 range are clamped.
    int32_t GetInt(const std::string& key) const;
    // Committed on return (unless a transaction begun through database() is open); throws
    // if the write did not happen.
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;
    // Every saved preference, sorted by key (byte order).
    std::vector<std::pair<std::string, int32_t>> All() const;

    // Called after each successful write.
    void SetWriteListener(WriteListener listener);

    // The same connection, for services that keep their own tables in the save file.
    Database& database() { return *database_; }

private:
    void Open();
    void PrepareStatements();

    std::string path_;
    std::unique_ptr<Database> database_;
    // Reading through a statement steps it, hence mutable.
    mutable Statement get_;
    mutable Statement all_;
    Statement set_;
    WriteListener listener_;
};

}  // namespace engine
