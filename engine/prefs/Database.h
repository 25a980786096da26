#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Thrown for every SQLite failure. The message names the database file and SQLite's reason.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}

    // SQLite's primary result code.
    int Code() const { return code_; }
    // The file is not a database, or its contents are damaged.
    bool IsCorrupt() const;
    // Another connection holds the lock the statement needed for longer than the busy wait.
    bool IsBusy() const;

private:
    int code_;
};

class Database;

// A prepared statement, reusable for the life of its database. Parameters count from 1
// (as SQLite does), result columns from 0.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::string_view text);

    // True while a result row is ready; false once the statement has finished.
    bool Step();

    int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;

    // Ready to run again, parameters cleared. Call it after every use: a statement left
    // mid-result holds its transaction open, so the -wal cannot be checkpointed meanwhile.
    void Reset();

private:
    friend class Database;
    Statement(const Database* database, sqlite3_stmt* statement) : database_(database), statement_(statement) {}

    [[noreturn]] void Fail(int code) const;

    const Database* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// One SQLite connection. Services that keep their own tables in the save file go through
// this, so only engine/prefs needs SQLite's header. Main thread only.
class Database {
public:
    // Opens or creates the file (":memory:" keeps nothing). Throws DatabaseError.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one or more statements that return nothing of interest.
    void Exec(const std::string& sql);
    Statement Prepare(const std::string& sql);

    // How long a statement waits for another connection's lock before it fails as busy.
    void SetBusyWait(std::chrono::milliseconds wait);
    std::chrono::milliseconds BusyWait() const { return busyWait_; }

    const std::string& Path() const { return path_; }

    // For the rare call this wrapper does not cover; needs <sqlite3.h>.
    sqlite3* Handle() { return db_; }

private:
    friend class Statement;
    [[noreturn]] void Fail(int code) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::chrono::milliseconds busyWait_{0};
};

}  // namespace engine
