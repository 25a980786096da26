#include "engine/prefs/Database.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

bool DatabaseError::IsCorrupt() const { return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT; }

bool DatabaseError::IsBusy() const { return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED; }

Database::Database(const std::string& path) : path_(path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    // A file the process may not write opens read-only, and would fail only at the first save.
    const bool readOnly = rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1;
    if (rc != SQLITE_OK || readOnly) {
        // Even a failed open may hand back a connection, which carries the reason.
        const std::string reason = readOnly ? "cannot be written" : db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(path_ + ": " + reason, readOnly ? SQLITE_READONLY : rc & 0xff);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another program reading or backing up the file holds it briefly; wait out its short writes.
    SetBusyWait(std::chrono::seconds(5));
}

Database::~Database() { sqlite3_close_v2(db_); }

void Database::Exec(const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

Statement Database::Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    return Statement(this, statement);
}

void Database::SetBusyWait(std::chrono::milliseconds wait) {
    busyWait_ = wait;
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
}

void Database::Fail(int code) const {
    std::string reason = sqlite3_errmsg(db_);
    if (reason.empty() || reason == "not an error") reason = sqlite3_errstr(code);
    throw DatabaseError(path_ + ": " + reason, code & 0xff);
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement::Statement(Statement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)), statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        database_ = std::exchange(other.database_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    const int rc = sqlite3_bind_int64(statement_, index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    const int rc = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Ask for the length after the text: the conversion to text may change it.
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

void Statement::Reset() {
    // The outcome of the last step was already reported by Step.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void Statement::Fail(int code) const { database_->Fail(code); }

}  // namespace engine
