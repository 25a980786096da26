/*
 * Exercises the preferences store against real SQLite files in a temporary directory of the test's
 * own. Tests write through one store, then look at the result through a second store, the raw
 * files, the captured log or the write listener. Where a crash or another running copy of the game
 * matters, a forked child owns the store and reports over a pipe before the parent kills it. The
 * rest covers saves locked by another writer, damaged files that must be moved aside, and the
 * default path taken from the environment. Log captures start after the setup, so that they count
 * lines from the step under test.
 */
#include "engine/prefs/PreferencesStore.h"

#include "engine/system/Log.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Owns a freshly made directory and deletes it with its contents at the end. Copying is deleted
// because two owners would both remove the same tree.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "cutlass-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the final name can be read from pattern only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so callers that need to tell missing from
// empty must check for existence first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test its own directory and keeps log lines off stderr while it runs. The directory is
// a fixture member, so stores local to a test body are closed before it is removed.
class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { Log::SetEchoToStderr(false); }
    ~PrefsTest() override { Log::SetEchoToStderr(true); }

    std::string StorePath() const { return (dir_.path() / "prefs.sqlite").string(); }

    TempDir dir_;
};

using PrefsStoreTest = PrefsTest;

TEST_F(PrefsStoreTest, RoundTripsValuesUnderExactKeys) {
    const std::vector<std::pair<std::string, int32_t>> entries = {
        {"cash", 120},
        {"Cash", -7},  // a different key: keys are case-sensitive
        {"CASH", kMin},
        {"best_time", kMax},
        {"zero", 0},
        {"", 5},
        {"it's", 1},
        {"\"quoted\"", 2},
        {"x'); DROP TABLE prefs; --", 3},
        {"50% off_", 4},
        {"k\xc3\xa4pt'n", -1},
    };
    PreferencesStore store(StorePath());
    for (const auto& [key, value] : entries) store.SetInt(key, value);

    for (const auto& [key, value] : entries) {
        EXPECT_EQ(store.GetInt(key), value) << key;
        EXPECT_TRUE(store.HasKey(key)) << key;
    }
    // All() must return keys in byte order, which is how std::string compares: the empty key comes
    // first, and "CASH" precedes "Cash", which precedes "cash".
    auto sorted = entries;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store.All(), sorted);

    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_FALSE(store.HasKey("cASH"));
}

TEST_F(PrefsStoreTest, OverwriteReplacesTheValue) {
    PreferencesStore store(":memory:");
    store.SetInt("level", 3);
    store.SetInt("level", -9);
    EXPECT_EQ(store.GetInt("level"), -9);
    EXPECT_EQ(store.All(), (std::vector<std::pair<std::string, int32_t>>{{"level", -9}}));
}

TEST_F(PrefsStoreTest, ReopenedStoreHasEverythingInANewDirectory) {
    const std::string path = (dir_.path() / "saves" / "slot1" / "prefs.sqlite").string();
    {
        // The first store must be closed before the second opens, so the values can come only from
        // the file. Neither "saves" nor "slot1" exists yet, so opening has to create both.
        PreferencesStore store(path);
        store.SetInt("gold", 250);
        store.SetInt("gold", 260);
        store.SetInt("ships", kMin);
    }
    LogCapture log;
    PreferencesStore store(path);
    EXPECT_EQ(store.All(), (std::vector<std::pair<std::string, int32_t>>{{"gold", 260}, {"ships", kMin}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, ListenerHearsEachWriteAfterItLands) {
    PreferencesStore store(":memory:");
    std::vector<std::pair<std::string, int32_t>> heard;
    // Reading back inside the callback proves the order: the new value must already be visible
    // through the store when the listener runs.
    store.SetWriteListener([&](const std::string& key, int32_t value) {
        EXPECT_EQ(store.GetInt(key), value);
        heard.emplace_back(key, value);
    });
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("a", 3);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", 2}, {"a", 3}}));
}

// Each way makes writes fail after the store opened; none of them is a damaged file.
TEST_F(PrefsStoreTest, FailedWriteThrowsAndIsNeitherStoredNorHeard) {
    const std::vector<std::pair<const char*, std::string>> failures = {
        {"read-only connection", "PRAGMA query_only = 1"},
        {"disk full", "PRAGMA max_page_count = 1"},  // the page count is never lowered below the current size
    };
    for (const auto& [name, sql] : failures) {
        SCOPED_TRACE(name);
        const std::string path = (dir_.path() / (std::string(name) + ".sqlite")).string();
        PreferencesStore store(path);
        store.SetInt("kept", 1);
        int heard = 0;
        store.SetWriteListener([&](const std::string&, int32_t) { ++heard; });
        // Switched on only after "kept" is stored, so that one value predates the failure and can
        // be checked afterwards.
        store.database().Exec(sql);

        // Long keys fill pages quickly; the write that finds no room must throw.
        const std::string filler(1500, 'x');
        // Ends up as both the index of the failing key and the number of successful writes. If key
        // 3 is refused, keys 0 to 2 landed and the listener must have counted 3; a read-only
        // connection fails at once, leaving both at 0.
        int written = 0;
        std::string failedKey;
        for (; written < 1000; ++written) {
            const std::string key = filler + std::to_string(written);
            try {
                store.SetInt(key, written);
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
                failedKey = key;
                break;
            }
        }
        ASSERT_FALSE(failedKey.empty()) << "no write failed";
        EXPECT_FALSE(store.HasKey(failedKey));
        EXPECT_EQ(heard, written);
        EXPECT_EQ(store.GetInt("kept"), 1);
    }
}

TEST_F(PrefsStoreTest, PathThatCannotBeOpenedThrowsAndIsLeftAlone) {
    const fs::path directory = dir_.path() / "not-a-file";
    fs::create_directory(directory);
    LogCapture log;
    try {
        PreferencesStore store(directory.string());
        FAIL() << "opened a directory";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(directory.string()), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_directory(directory));
    // The directory itself is the one entry expected. A second one would mean that the store had
    // moved something aside or left a new file next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, OtherServicesTablesLiveBesideThePrefs) {
    {
        PreferencesStore store(StorePath());
        store.SetInt("volume", 8);
        auto& database = store.database();
        database.Exec("CREATE TABLE local_games(name TEXT PRIMARY KEY, score INTEGER)");
        // SQLite numbers bound parameters from 1 but result columns from 0, hence ColumnText(0)
        // for the name below.
        database.Prepare("INSERT INTO local_games VALUES(?1, ?2)").Bind(1, "it's a game").Bind(2, int64_t{42}).Step();
        EXPECT_THROW(database.Exec("SELECT nonsense FROM nowhere"), DatabaseError);
    }
    LogCapture log;
    PreferencesStore store(StorePath());
    // A table the store does not know must not count as damage; moving the file aside would have
    // logged a line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store.GetInt("volume"), 8);
    auto query = store.database().Prepare("SELECT name, score FROM local_games");
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.ColumnText(0), "it's a game");
    EXPECT_EQ(query.ColumnInt(1), 42);
    EXPECT_FALSE(query.Step());
}

TEST_F(PrefsStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
    constexpr int kAcknowledged = 200;
    const std::string path = StorePath();
    // Carries one byte per finished write from the child to the parent, so the parent knows which
    // keys were promised before it kills the child.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        try {
            PreferencesStore store(path);
            // Writing on past the acknowledged keys lets the kill land in the middle of a write.
            for (int i = 0;; ++i) {
                store.SetInt("k" + std::to_string(i), i);
                const char ack = 1;
                // Sent after SetInt has returned, so a byte stands for a write the store has
                // accepted. The child leaves through _exit, which skips the test framework's
                // cleanup and the parent's copied output buffers.
                if (i < kAcknowledged && write(pipeFds[1], &ack, 1) != 1) _exit(2);
            }
        } catch (...) {
            _exit(1);
        }
    }
    // While the parent holds its own copy of the write end, read cannot report end of file, and a
    // child that died early would be noticed only at the poll timeout.
    close(pipeFds[1]);

    int acks = 0;
    pollfd readable{pipeFds[0], POLLIN, 0};
    // Gives up after 30 seconds without a byte, when poll returns 0. One read may return several
    // acknowledgements, so the count grows by the bytes received rather than by one.
    while (acks < kAcknowledged && poll(&readable, 1, 30'000) == 1) {
        char buffer[kAcknowledged];
        const ssize_t got = read(pipeFds[0], buffer, static_cast<size_t>(kAcknowledged - acks));
        if (got <= 0) break;
        acks += static_cast<int>(got);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    // Checked only after the child is killed and reaped, so a failure here leaves no process
    // running. WIFSIGNALED then confirms that the kill ended the writer, not an exit of its own.
    ASSERT_EQ(acks, kAcknowledged) << "writer exited early with status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    PreferencesStore store(path);
    EXPECT_TRUE(log.Lines().empty());
    std::vector<int> lost;
    for (int i = 0; i < kAcknowledged; ++i) {
        if (store.GetInt("k" + std::to_string(i)) != i) lost.push_back(i);
    }
    EXPECT_EQ(lost.size(), 0u) << "first lost: k" << (lost.empty() ? -1 : lost.front());
}

TEST_F(PrefsTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    PreferencesStore first(StorePath());
    PreferencesStore second(StorePath());
    EXPECT_FALSE(second.HasKey("flag"));
    first.SetInt("flag", 1);
    // The first store's write must show through a connection that has already looked for the key
    // and missed it, so a remembered "absent" answer would fail here.
    EXPECT_EQ(second.GetInt("flag"), 1);
    second.SetInt("flag", 2);
    second.SetInt("other", 3);
    EXPECT_EQ(first.GetInt("flag"), 2);
    EXPECT_TRUE(first.HasKey("other"));
    EXPECT_EQ(first.All(), (std::vector<std::pair<std::string, int32_t>>{{"flag", 2}, {"other", 3}}));

    // Reads must not leave a transaction open: it would stop the -wal from ever being emptied.
    auto checkpoint = second.database().Prepare("PRAGMA wal_checkpoint(TRUNCATE)");
    ASSERT_TRUE(checkpoint.Step());
    // The first column of the checkpoint's result row is SQLite's busy flag: 0 means that it ran
    // to the end, 1 that another connection blocked it.
    EXPECT_EQ(checkpoint.ColumnInt(0), 0) << "checkpoint blocked by a reader";
}

TEST_F(PrefsTest, AStoreThatTakesTheSaveAloneRefusesAnotherUntilItEnds) {
    const std::string path = StorePath();
    int readyFds[2];
    ASSERT_EQ(pipe(readyFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(readyFds[0]);
        try {
            PreferencesStore store(path, PreferencesStore::Sharing::Alone);
            store.SetInt("cash", 3);
            const char ready = 1;
            if (write(readyFds[1], &ready, 1) != 1) _exit(2);
            // Keeps the store open, and with it the hold on the save, until the parent's signal
            // arrives.
            pause();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(readyFds[1]);
    char ready = 0;
    // Blocks until the child has the save and has written "cash". If the child fails first, the
    // pipe closes, read returns 0 and the test stops here.
    ASSERT_EQ(read(readyFds[0], &ready, 1), 1);
    close(readyFds[0]);

    try {
        PreferencesStore second(path, PreferencesStore::Sharing::Alone);
        // Records the failure and carries on. FAIL would return at once and leave the child
        // waiting in pause.
        ADD_FAILURE() << "a second copy took the save";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), path + " is in use by another copy of the game; close that one first");
    }
    // Stores that share (tools, services' tests) still open it.
    EXPECT_EQ(PreferencesStore(path).GetInt("cash"), 3);

    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // A killed copy's hold ends with it.
    PreferencesStore alone(path, PreferencesStore::Sharing::Alone);
    EXPECT_EQ(alone.GetInt("cash"), 3);
    // The hold also counts within one process: "alone" is still open here, so another exclusive
    // open must be refused.
    EXPECT_THROW(PreferencesStore(path, PreferencesStore::Sharing::Alone), std::runtime_error);
}

// ---- A save that another program holds -----------------------------------------------------

// Another program with a write transaction open on the save: it holds the write lock until it ends.
class OtherWriter {
public:
    // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for the first
    // write. Nothing is changed inside the transaction, so Finish only releases the lock.
    explicit OtherWriter(const std::string& path) : database_(path) { database_.Exec("BEGIN IMMEDIATE"); }
    void Finish() { database_.Exec("COMMIT"); }

private:
    Database database_;
};

// Sets up a store that meets a locked save. The listener captures the fixture, so "heard" has to
// outlive the store; stores are locals of the test bodies, which end first.
class PrefsBusyTest : public PrefsTest {
protected:
    using Entries = std::vector<std::pair<std::string, int32_t>>;

    // A store with "cash" 10 saved, whose writes give up on a held lock quickly.
    std::unique_ptr<PreferencesStore> OpenStore() {
        auto store = std::make_unique<PreferencesStore>(path);
        // Saved before the listener is installed, so "heard" starts empty and holds only what the
        // test itself writes.
        store->SetInt("cash", 10);
        store->database().SetBusyWait(std::chrono::milliseconds(20));
        store->SetWriteListener([this](const std::string& key, int32_t value) { heard.emplace_back(key, value); });
        return store;
    }
    // What the file holds, as a game started now would read it.
    Entries Saved() const { return PreferencesStore(path).All(); }

    std::string path = StorePath();
    Entries heard;
};

TEST_F(PrefsBusyTest, AWriteTheSaveCannotTakeIsHeldReadAsWrittenAndWrittenOnceTheSaveFrees) {
    auto store = OpenStore();
    OtherWriter other(path);
    LogCapture log;
    store->SetInt("cash", 12);
    store->SetInt("skeletonsKilled", 1);
    store->SetInt("cash", 14);

    EXPECT_EQ(store->GetInt("cash"), 14);
    EXPECT_TRUE(store->HasKey("skeletonsKilled"));
    // Held values must overlay the file: "cash" reads as 14 although the file still says 10, and a
    // key that exists only in memory is listed too.
    EXPECT_EQ(store->All(), (Entries{{"cash", 14}, {"skeletonsKilled", 1}}));
    EXPECT_FALSE(store->WriteHeld());
    // Three writes leave two held entries, because the second "cash" replaces the first.
    EXPECT_EQ(store->HeldCount(), 2u);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Saved(), (Entries{{"cash", 10}}));
    ASSERT_EQ(log.Lines().size(), 1u) << "one line for the whole wait";
    EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];

    other.Finish();
    EXPECT_TRUE(store->WriteHeld());
    EXPECT_EQ(store->HeldCount(), 0u);
    // The listener stays silent while values are held and then hears each key once with its final
    // value. The intermediate 12 never reached the file, so it is not reported.
    EXPECT_EQ(heard, (Entries{{"cash", 14}, {"skeletonsKilled", 1}}));
    EXPECT_EQ(Saved(), (Entries{{"cash", 14}, {"skeletonsKilled", 1}}));
    // Still the single line from the start of the wait: writing the held values adds none.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PrefsBusyTest, TheNextWriteAfterTheSaveFreesTakesTheHeldOnesWithIt) {
    auto store = OpenStore();
    {
        OtherWriter other(path);
        store->SetInt("cash", 12);
        other.Finish();
    }
    // No call to WriteHeld here: an ordinary write must carry the earlier "cash" along once the
    // lock is gone.
    store->SetInt("sound", 1);
    EXPECT_EQ(store->HeldCount(), 0u);
    EXPECT_EQ(Saved(), (Entries{{"cash", 12}, {"sound", 1}}));
}

TEST_F(PrefsBusyTest, ClosingTriesOnceMoreAndSaysPlainlyWhatItCouldNotSave) {
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "freed before closing" : "still held at closing");
        // OpenStore and Saved both read this member, so changing it gives each round a separate
        // file and the first round's data cannot leak into the second.
        path = (dir_.path() / (freed ? "freed.sqlite" : "held.sqlite")).string();
        heard.clear();
        auto store = OpenStore();
        OtherWriter other(path);
        store->SetInt("cash", 12);
        if (freed) other.Finish();
        // Starts after the held write, so the line logged when the wait began is not counted, only
        // what closing says.
        LogCapture log;
        // Destroying the store makes the last attempt, while the other writer either has finished
        // or still holds the lock.
        store.reset();
        if (freed) {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_EQ(Saved(), (Entries{{"cash", 12}}));
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find("could not save 1 change (cash)"), std::string::npos) << log.Lines()[0];
            other.Finish();
            // With the lock released the file still has 10: the change that was reported as
            // unsaved did not slip in later.
            EXPECT_EQ(Saved(), (Entries{{"cash", 10}}));
        }
    }
}

// ---- Files that are not a readable store --------------------------------------------------

void WriteValidStore(const std::string& path) {
    PreferencesStore store(path);
    // Keys of 31 to 33 characters come to over 12,000 bytes, so the file extends well past its
    // first 4096 bytes and can be damaged beyond the header.
    for (int i = 0; i < 400; ++i) store.SetInt("progress/island_" + std::to_string(i) + "/chests_opened", i);
}

// Goes through Database directly, producing a sound SQLite file whose "prefs" is not the table the
// store needs.
void WriteSchema(const std::string& path, const std::string& sql) { Database(path).Exec(sql); }

// One way to ruin a save: "make" leaves the damaged files at the given path, and "name" becomes
// part of the test's name.
struct CorruptCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const CorruptCase& test, std::ostream* out) { *out << test.name; }

const CorruptCase kCorruptCases[] = {
    {"Garbage",
     [](const std::string& path) {
         std::string bytes;
         // A fixed pattern rather than random bytes, so each run sees the same file: it begins 0,
         // 138, which cannot match the text that opens a SQLite file.
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
         WriteFile(path, bytes);
         WriteFile(path + "-wal", "stale write-ahead log");
         WriteFile(path + "-shm", "stale shared memory");
     }},
    {"Truncated",
     [](const std::string& path) {
         WriteValidStore(path);
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"ScribbledPage",
     [](const std::string& path) {
         WriteValidStore(path);
         std::string bytes = ReadFile(path);
         // Overwrites bytes 4104 to 5295 and leaves the first 4096 alone, so the header looks
         // right and the damage must be found deeper in the file.
         for (size_t i = 4096 + 8; i < 4096 + 1200 && i < bytes.size(); ++i) bytes[i] = '\xa5';
         WriteFile(path, bytes);
     }},
    {"DamagedWithWal",
     [](const std::string& path) {
         // The files as a killed game leaves them: recent writes still only in the -wal.
         const std::string source = path + ".source";
         WriteValidStore(source);
         // Must stay open during the copying: when the last connection closes, SQLite folds the
         // -wal into the main file and deletes it, and there would be nothing to copy.
         PreferencesStore running(source);
         for (int i = 0; i < 5; ++i) running.SetInt("late_" + std::to_string(i), i);
         fs::copy_file(source + "-wal", path + "-wal");
         std::string bytes = ReadFile(source);
         for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 3000; ++i) bytes[i] = '\x5a';
         WriteFile(path, bytes);
     }},
    {"WrongColumns", [](const std::string& path) { WriteSchema(path, "CREATE TABLE prefs(name TEXT, score REAL)"); }},
    {"CaseInsensitiveKeys",
     [](const std::string& path) {
         WriteSchema(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, value INTEGER NOT NULL)");
     }},
    {"PrefsIsAView",
     [](const std::string& path) {
         WriteSchema(path, "CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "CREATE VIEW prefs AS SELECT * FROM t");
     }},
};

// Every file moved aside from prefs.sqlite in `directory`, oldest name first.
std::vector<std::string> AsideFiles(const fs::path& directory) {
    // The whole name has to match, so the -wal and -shm files moved along with a save are not
    // counted as saves of their own.
    static const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path().string());
    }
    // Shorter names go first, so that a "-9" suffix sorts before "-10"; plain text order would put
    // "-10" first.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found;
}

class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptTest, FileIsMovedAsideAndAFreshStoreStarts) {
    const std::string path = StorePath();
    GetParam().make(path);
    // Taken before the store opens the path, since the move and the fresh store change what is
    // there.
    const std::string original = ReadFile(path);
    const std::string wal = fs::exists(path + "-wal") ? ReadFile(path + "-wal") : "";
    const bool hadShm = fs::exists(path + "-shm");

    LogCapture log;
    std::string movedTo;
    {
        PreferencesStore store(path);
        EXPECT_TRUE(store.All().empty());
        store.SetInt("gold", 12);
        EXPECT_EQ(store.GetInt("gold"), 12);
        movedTo = store.MovedAsideTo();
    }

    // Compared as booleans: a failure should not print kilobytes of binary.
    const auto aside = AsideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(movedTo, aside[0]);
    EXPECT_TRUE(ReadFile(aside[0]) == original);
    if (!wal.empty()) {
        EXPECT_TRUE(ReadFile(aside[0] + "-wal") == wal);
        // Stale log content next to the new file could be replayed into it. A missing -wal passes
        // too, as ReadFile then returns an empty string.
        EXPECT_FALSE(ReadFile(path + "-wal") == wal);
    }
    // SQLite rebuilds -shm at will, so only its move is checked.
    if (hadShm) {
        EXPECT_TRUE(fs::exists(aside[0] + "-shm"));
    }

    ASSERT_EQ(log.Lines().size(), 1u);
    std::string line = log.Lines()[0];
    const auto at = line.find(aside[0]);
    ASSERT_NE(at, std::string::npos) << line;
    // The moved file's name begins with the original path, so searching the untouched line would
    // succeed on that alone. Cutting it out first shows that the message names both.
    line.erase(at, aside[0].size());
    EXPECT_NE(line.find(path), std::string::npos) << "original path missing: " << log.Lines()[0];

    PreferencesStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 12);
    // The replacement must be a valid store: reopening it moves nothing and adds no second log
    // line.
    EXPECT_TRUE(reopened.MovedAsideTo().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& test) { return std::string(test.param.name); });

using PrefsMoveAsideTest = PrefsTest;

TEST_F(PrefsMoveAsideTest, RepeatedDamageNeverOverwritesAMovedFile) {
    const std::string path = StorePath();
    // The names carry a time in whole seconds, so these quick rounds are likely to collide and
    // need the numbered suffix to keep the earlier files.
    for (const char* bytes : {"first ruined save", "second ruined save", "third ruined save"}) {
        WriteFile(path, std::string(bytes) + std::string(2000, '!'));
        PreferencesStore store(path);
    }
    const auto aside = AsideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> prefixes;
    for (const auto& file : aside) prefixes.push_back(ReadFile(file).substr(0, 6));
    std::sort(prefixes.begin(), prefixes.end());
    EXPECT_EQ(prefixes, (std::vector<std::string>{"first ", "second", "third "}));
}

// ---- Where the store lives ------------------------------------------------------------------

class EnvVar {
public:
    // Keeps the pointer, not a copy, so the name must outlive the object; string literals do. The
    // optional separates a variable that was unset from one set to an empty string, and the
    // destructor restores either state.
    explicit EnvVar(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvVar() { Set(saved_ ? saved_->c_str() : nullptr); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

    void Set(const char* value) const {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Both variables are put back when the fixture ends, so a changed HOME does not reach later tests
// in the same process.
class PrefsDefaultPathTest : public PrefsTest {
protected:
    EnvVar xdg_{"XDG_DATA_HOME"};
    EnvVar home_{"HOME"};
};

TEST_F(PrefsDefaultPathTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to the home directory; only an absolute
    // value is used as it stands.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/cutlass-coast/prefs.sqlite"},
        {nullptr, "/home/ann/.local/share/cutlass-coast/prefs.sqlite"},
        {"", "/home/ann/.local/share/cutlass-coast/prefs.sqlite"},
        {"relative/dir", "/home/ann/.local/share/cutlass-coast/prefs.sqlite"},  // relative values are invalid
    };
    home_.Set("/home/ann");
    for (const auto& [xdg, expected] : cases) {
        xdg_.Set(xdg);
        EXPECT_EQ(PreferencesStore::DefaultPath(), expected) << (xdg ? xdg : "(unset)");
    }
}

TEST_F(PrefsDefaultPathTest, OpeningCreatesTheDataDirectory) {
    // Not created here, so opening the store has to make both this directory and the game's folder
    // inside it.
    const fs::path dataHome = dir_.path() / "share";
    xdg_.Set(dataHome.c_str());
    {
        PreferencesStore store(PreferencesStore::DefaultPath());
        store.SetInt("seen_intro", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(dataHome / "cutlass-coast" / "prefs.sqlite"));
    EXPECT_EQ(PreferencesStore(PreferencesStore::DefaultPath()).GetInt("seen_intro"), 1);
}

}  // namespace
}  // namespace engine
