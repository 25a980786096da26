#include "engine/prefs/PreferencesStore.h"

#include "engine/system/Log.h"
#include "engine/system/Paths.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite's companions of a database file; they belong to whichever file they sit next to.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// SQLite reads the file fine but it does not hold a prefs table we can use.
struct NotAStore : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ResetOnExit {
public:
    explicit ResetOnExit(Statement& statement) : statement_(statement) {}
    ~ResetOnExit() { statement_.Reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& statement_;
};

// A write transaction that takes the file's write lock at once and rolls back unless committed.
class WriteTransaction {
public:
    WriteTransaction(Database& database, std::chrono::milliseconds wait)
        : database_(database), usualWait_(database.BusyWait()) {
        database_.SetBusyWait(wait);
        try {
            database_.Exec("BEGIN IMMEDIATE");
        } catch (...) {
            database_.SetBusyWait(usualWait_);
            throw;
        }
    }
    ~WriteTransaction() {
        if (!committed_) sqlite3_exec(database_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        database_.SetBusyWait(usualWait_);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void Commit() {
        database_.Exec("COMMIT");
        committed_ = true;
    }

private:
    Database& database_;
    std::chrono::milliseconds usualWait_;
    bool committed_ = false;
};

bool IsFile(const std::string& path) { return !path.empty() && path != ":memory:"; }

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// False when `to` already exists: rename() alone would silently replace it.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno == EINVAL || errno == ENOSYS) {
        // The filesystem cannot refuse for us; check first instead.
        if (Exists(to)) return false;
        if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    throw std::runtime_error("cannot move " + from + " to " + to + ": " + std::strerror(errno));
}

// Moves the file and its side files to an unused <path>.corrupt-<UTC time> name.
std::string MoveAside(const std::string& path) {
    const std::string stem = path + ".corrupt-" + UtcStamp();
    for (int attempt = 1;; ++attempt) {
        const std::string aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        const bool taken = Exists(aside) || std::any_of(std::begin(kSideFiles), std::end(kSideFiles),
                                                        [&](const char* side) { return Exists(aside + side); });
        if (taken || !RenameNoReplace(path, aside)) continue;
        for (const char* side : kSideFiles) {
            // Left behind, an old -wal would be replayed into the fresh store.
            if (Exists(path + side) && !RenameNoReplace(path + side, aside + side)) {
                throw std::runtime_error("cannot move " + path + side + " aside: " + aside + side + " exists");
            }
        }
        return aside;
    }
}

// Returns false when there is no prefs table yet.
bool CheckShape(Database& database) {
    const std::string& path = database.Path();
    auto kinds = database.Prepare("SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE");
    bool found = false;
    while (kinds.Step()) {
        if (kinds.ColumnText(0) != "table") throw NotAStore(path + ": 'prefs' is a " + kinds.ColumnText(0));
        found = true;
    }
    if (!found) return false;

    auto columns = database.Prepare(
        "SELECT lower(name), upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::string shape;
    while (columns.Step()) {
        shape += columns.ColumnText(0) + ' ' + columns.ColumnText(1) + ' ' + columns.ColumnText(2) + ' ' +
                 columns.ColumnText(3) + ';';
    }
    // key TEXT PRIMARY KEY, value INTEGER NOT NULL; whether key is NOT NULL does not matter.
    if (shape != "key TEXT 0 1;value INTEGER 1 0;" && shape != "key TEXT 1 1;value INTEGER 1 0;") {
        throw NotAStore(path + ": the prefs table has the wrong columns (" + shape + ")");
    }

    // A case-insensitive key would merge "cash" and "Cash".
    auto collation = database.Prepare(
        "SELECT upper(x.coll) FROM pragma_index_list('prefs') AS l, pragma_index_xinfo(l.name) AS x"
        " WHERE l.origin = 'pk' AND x.key = 1");
    if (!collation.Step() || collation.ColumnText(0) != "BINARY") {
        throw NotAStore(path + ": the prefs keys do not compare case-sensitively");
    }
    return true;
}

void Prepare(Database& database) {
    const std::string& path = database.Path();
    // Read-only checks come first so a damaged file is left exactly as it was found.
    auto check = database.Prepare("PRAGMA quick_check(1)");
    if (check.Step() && check.ColumnText(0) != "ok") {
        throw NotAStore(path + ": damaged (" + check.ColumnText(0) + ")");
    }
    check.Reset();
    const bool exists = CheckShape(database);

    database.Exec("PRAGMA journal_mode=WAL");
    // In WAL mode a commit is done once its frames are written to the -wal file. The OS keeps
    // written data when the process is killed, so NORMAL loses nothing then; only a power cut
    // can drop the last few commits, and the store stays consistent even so.
    database.Exec("PRAGMA synchronous=NORMAL");
    if (!exists) database.Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string PreferencesStore::DefaultPath() { return (fs::path(DataDirectory()) / "prefs.sqlite").string(); }

PreferencesStore::PreferencesStore(const std::string& path, Sharing sharing) : path_(path), sharing_(sharing) {
    Open();
}

PreferencesStore::~PreferencesStore() {
    if (held_.empty()) return;
    // Closing is the last chance: one more try, waiting as a write does.
    std::string reason = path_ + " is still in use by another program";
    try {
        if (WriteHeldWaiting(database_->BusyWait())) return;
    } catch (const std::exception& error) {
        reason = error.what();
    }
    std::string keys;
    for (const auto& entry : held_) keys += (keys.empty() ? "" : ", ") + entry.first;
    const size_t count = held_.size();
    Log::Write("prefs: could not save " + std::to_string(count) + (count == 1 ? " change (" : " changes (") + keys +
               "): " + reason);
}

void PreferencesStore::Open() {
    if (IsFile(path_)) {
        const fs::path directory = fs::path(path_).parent_path();
        std::error_code error;
        if (!directory.empty()) fs::create_directories(directory, error);
        if (error) throw std::runtime_error(path_ + ": cannot create " + directory.string() + ": " + error.message());
        // Before the file is read: a second copy must not move aside a save the first is using.
        if (sharing_ == Sharing::Alone) {
            lock_ = SaveLock::TryTake(path_ + ".lock");
            if (!lock_) throw std::runtime_error(path_ + " is in use by another copy of the game; close that one first");
        }
    }

    std::string reason;
    try {
        database_ = std::make_unique<Database>(path_);
        Prepare(*database_);
        PrepareStatements();
        return;
    } catch (const NotAStore& notStore) {
        reason = notStore.what();
    } catch (const DatabaseError& error) {
        if (!error.IsCorrupt() || !IsFile(path_)) throw;
        reason = error.what();
    }

    get_ = Statement();
    all_ = Statement();
    set_ = Statement();
    if (database_) {
        // Closing would checkpoint the -wal into the damaged file; keep both as they were.
        sqlite3_db_config(database_->Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        database_.reset();
    }
    movedAsideTo_ = MoveAside(path_);
    Log::Write("prefs: " + reason + "; moved it to " + movedAsideTo_ + " and started a fresh store at " + path_);

    database_ = std::make_unique<Database>(path_);
    Prepare(*database_);
    PrepareStatements();
}

void PreferencesStore::PrepareStatements() {
    get_ = database_->Prepare("SELECT value FROM prefs WHERE key = ?1");
    all_ = database_->Prepare("SELECT key, value FROM prefs ORDER BY key");
    // One autocommit statement is one transaction: durable when Step returns.
    set_ = database_->Prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
}

int32_t PreferencesStore::GetInt(const std::string& key) const {
    if (const auto held = held_.find(key); held != held_.end()) return held->second;
    ResetOnExit reset(get_);
    get_.Bind(1, key);
    return get_.Step() ? ClampToInt32(get_.ColumnInt(0)) : 0;
}

bool PreferencesStore::HasKey(const std::string& key) const {
    if (held_.count(key)) return true;
    ResetOnExit reset(get_);
    get_.Bind(1, key);
    return get_.Step();
}

void PreferencesStore::SetInt(const std::string& key, int32_t value) {
    if (!held_.empty()) {
        // Joins the held values, so the file never gets an older value after a newer one.
        held_[key] = value;
        WriteHeld();
        return;
    }
    try {
        Write(key, value);
    } catch (const DatabaseError& error) {
        if (!error.IsBusy()) throw;
        Log::Write("prefs: " + std::string(error.what()) + "; the game keeps its changes and saves them once it frees");
        held_[key] = value;
        return;
    }
    if (listener_) listener_(key, value);
}

void PreferencesStore::Write(const std::string& key, int32_t value) {
    ResetOnExit reset(set_);
    set_.Bind(1, key).Bind(2, value);
    set_.Step();
}

bool PreferencesStore::WriteHeld() { return WriteHeldWaiting(std::chrono::milliseconds(0)); }

bool PreferencesStore::WriteHeldWaiting(std::chrono::milliseconds wait) {
    if (held_.empty()) return true;
    try {
        // All or none: a kill during the write leaves the file as it was or with every value.
        WriteTransaction transaction(*database_, wait);
        for (const auto& [key, value] : held_) Write(key, value);
        transaction.Commit();
    } catch (const DatabaseError& error) {
        if (!error.IsBusy()) throw;
        return false;
    }
    const auto written = std::exchange(held_, {});
    if (listener_) {
        for (const auto& [key, value] : written) listener_(key, value);
    }
    return true;
}

std::vector<std::pair<std::string, int32_t>> PreferencesStore::All() const {
    ResetOnExit reset(all_);
    std::vector<std::pair<std::string, int32_t>> entries;
    while (all_.Step()) entries.emplace_back(all_.ColumnText(0), ClampToInt32(all_.ColumnInt(1)));
    if (held_.empty()) return entries;
    // std::string orders by bytes, as the query does.
    std::map<std::string, int32_t> merged(entries.begin(), entries.end());
    for (const auto& [key, value] : held_) merged[key] = value;
    return {merged.begin(), merged.end()};
}

void PreferencesStore::SetWriteListener(WriteListener listener) { listener_ = std::move(listener); }

}  // namespace engine
