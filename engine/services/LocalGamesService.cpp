/*
 * Keeps achievements and leaderboards in two tables of the save database and shows them on a plain
 * overlay. An accepted report notifies, writes through Keep with a single upsert, and hands the
 * outcome to Answer, which posts done to the queue. OnFrameBegin runs that queue and also watches
 * for the keys that close the screen. The Show methods read the rows into text lines and pass them
 * to OpenScreen. Signing in sets signedIn_, which neither the reports nor the screens consult.
 */
#include "engine/services/LocalGamesService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/system/Device.h"
#include "engine/system/Log.h"
#include "engine/ui/UiButton.h"

namespace engine {
namespace {

// Progress is kept in hundredths of a percent: exact in an integer column, finer than any bar.
constexpr double kProgressUnitsPerPercent = 100.0;

constexpr float kTitleTop = 40.0f;
constexpr int kTitleSize = 40;
constexpr float kFirstLineTop = 120.0f;
constexpr float kLineSpacing = 36.0f;
constexpr int kLineSize = 26;

// The fraction is padded by adding 100 and dropping the first digit: 1205 gives "105", then "05",
// so 12.05%. One trailing zero goes, so 1250 reads 12.5%, and 1200 reads 12%.
std::string FormatPercent(int64_t units) {
    std::string whole = std::to_string(units / 100);
    int64_t hundredths = units % 100;
    if (hundredths == 0) return whole + "%";
    std::string fraction = std::to_string(100 + hundredths).substr(1);
    if (fraction.back() == '0') fraction.pop_back();
    return whole + "." + fraction + "%";
}

// Leaves out a part that is zero, unless both are: 3 steps and no progress read "3 steps", 0 and
// 1250 read "12.5%", 1 and 5000 read "1 step, 50%", and 0 with 0 reads "0 steps".
std::string DescribeAchievement(const std::string& id, int64_t steps, int64_t progress) {
    std::string line = id + ":";
    if (steps > 0 || progress == 0) line += " " + std::to_string(steps) + (steps == 1 ? " step" : " steps");
    if (steps > 0 && progress > 0) line += ",";
    if (progress > 0) line += " " + FormatPercent(progress);
    return line;
}

}  // namespace

LocalGamesService::LocalGamesService(SceneTree& tree) : tree_(tree), queue_(tree.time()) {
    hook_ = tree_.AddHook(FramePhase::Begin, [this] { OnFrameBegin(); });
}

LocalGamesService::~LocalGamesService() { tree_.RemoveHook(hook_); }

Database& LocalGamesService::Tables() {
    Database& database = tree_.Subsystem<PreferencesStore>().database();
    // The zero defaults let a step report and a progress report each insert a row naming just its
    // own column.
    database.Exec(
        "CREATE TABLE IF NOT EXISTS games_achievements ("
        "  id TEXT PRIMARY KEY, steps INTEGER NOT NULL DEFAULT 0, progress INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS games_leaderboards (id TEXT PRIMARY KEY, best INTEGER NOT NULL);");
    return database;
}

void LocalGamesService::Answer(Done done, bool succeeded) {
    // Queued even though the outcome is known already, so done never runs inside the report that
    // asked.
    if (done) queue_.Post(0.0, [done = std::move(done), succeeded] { done(succeeded); });
}

void LocalGamesService::SignIn(Done done) {
    Notify("signin", {}, 0.0);
    // The network is asked when the answer would arrive, as a real sign-in would find out.
    queue_.Post(kSignInSeconds, [this, done = std::move(done)] {
        // Nothing sets this back to false, so after one success a later sign-in answers true even
        // offline.
        if (tree_.Subsystem<Device>().online) signedIn_ = true;
        if (done) done(signedIn_);
    });
}

bool LocalGamesService::Keep(const char* sql, const std::string& id, int64_t value) {
    try {
        Tables().Prepare(sql).Bind(1, id).Bind(2, value).Step();
        return true;
    } catch (const DatabaseError& error) {
        // Other database errors go on to the caller, and then done is not called.
        if (!error.IsBusy()) throw;
        Log::Write("games: " + std::string(error.what()) + "; the report on " + id + " is dropped");
        return false;
    }
}

void LocalGamesService::IncrementAchievement(const std::string& id, int steps, Done done) {
    Notify("increment", id, steps);
    if (steps < 0) return Answer(std::move(done), false);
    // Adds to what is kept: 3 stored and 2 reported make 5. Zero steps are accepted and still
    // create a missing row, which the screen lists as "0 steps".
    const bool kept = Keep(
        "INSERT INTO games_achievements (id, steps) VALUES (?1, ?2) "
        "ON CONFLICT (id) DO UPDATE SET steps = steps + excluded.steps",
        id, steps);
    Answer(std::move(done), kept);
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, Done done) {
    Notify("progress", id, percent);
    // Clamped first, then rounded to hundredths: 33.337 becomes 3334 units, and 120 becomes 10000.
    const auto units = static_cast<int64_t>(std::llround(std::clamp(percent, 0.0, 100.0) * kProgressUnitsPerPercent));
    // Progress never goes back: 20 percent after 50 leaves 5000 stored, and done still gets true.
    const bool kept = Keep(
        "INSERT INTO games_achievements (id, progress) VALUES (?1, ?2) "
        "ON CONFLICT (id) DO UPDATE SET progress = max(progress, excluded.progress)",
        id, units);
    Answer(std::move(done), kept);
}

void LocalGamesService::ReportScore(const std::string& leaderboard, int64_t score, Done done) {
    Notify("score", leaderboard, static_cast<double>(score));
    const bool kept = Keep(
        "INSERT INTO games_leaderboards (id, best) VALUES (?1, ?2) "
        "ON CONFLICT (id) DO UPDATE SET best = max(best, excluded.best)",
        leaderboard, score);
    Answer(std::move(done), kept);
}

int64_t LocalGamesService::AchievementSteps(const std::string& id) {
    Statement read = Tables().Prepare("SELECT steps FROM games_achievements WHERE id = ?1");
    return read.Bind(1, id).Step() ? read.ColumnInt(0) : 0;
}

double LocalGamesService::AchievementPercent(const std::string& id) {
    Statement read = Tables().Prepare("SELECT progress FROM games_achievements WHERE id = ?1");
    return read.Bind(1, id).Step() ? static_cast<double>(read.ColumnInt(0)) / kProgressUnitsPerPercent : 0.0;
}

// No row gives nullopt rather than 0, since 0 is a score that can be reported.
std::optional<int64_t> LocalGamesService::BestScore(const std::string& leaderboard) {
    Statement read = Tables().Prepare("SELECT best FROM games_leaderboards WHERE id = ?1");
    if (!read.Bind(1, leaderboard).Step()) return std::nullopt;
    return read.ColumnInt(0);
}

void LocalGamesService::ShowAchievements() {
    Notify("show_achievements", {}, 0.0);
    std::vector<std::string> lines;
    Statement rows = Tables().Prepare("SELECT id, steps, progress FROM games_achievements ORDER BY id");
    while (rows.Step()) lines.push_back(DescribeAchievement(rows.ColumnText(0), rows.ColumnInt(1), rows.ColumnInt(2)));
    OpenScreen("AchievementsScreen", "Achievements", lines);
}

void LocalGamesService::ShowLeaderboards() {
    Notify("show_leaderboards", {}, 0.0);
    std::vector<std::string> lines;
    Statement rows = Tables().Prepare("SELECT id, best FROM games_leaderboards ORDER BY id");
    while (rows.Step()) lines.push_back(rows.ColumnText(0) + ": " + std::to_string(rows.ColumnInt(1)));
    OpenScreen("LeaderboardsScreen", "Leaderboards", lines);
}

void LocalGamesService::OpenScreen(const std::string& name, const std::string& title,
                                   const std::vector<std::string>& lines) {
    screen_.reset();  // one screen at a time: the newest replaces the last
    screen_ = std::make_unique<ServiceOverlay>(tree_, name, ServiceOverlay::kGamesSortingOrder);
    screen_->AddText("Title", title, kTitleTop, kTitleSize);
    if (lines.empty()) screen_->AddText("Line", "Nothing reported yet", kFirstLineTop, kLineSize);
    // Each line sits 36 below the one before: the third, i = 2, has its top at 120 + 72 = 192.
    for (size_t i = 0; i < lines.size(); ++i)
        screen_->AddText("Line", lines[i], kFirstLineTop + static_cast<float>(i) * kLineSpacing, kLineSize);
    screen_->AddButton("GamesScreenClose", "Close", {0.5f, 0.0f}, {0.0f, 30.0f}, [this] { CloseScreen(); });
}

void LocalGamesService::OnFrameBegin() {
    queue_.RunDue();
    Input& input = tree_.Subsystem<Input>();
    // Tested after the answers have run, so a screen opened by one of them this frame can be
    // closed by a key that went down in it.
    if (screen_ && (input.GetKeyDown("Escape") || input.GetKeyDown("ACBack"))) CloseScreen();
}

}  // namespace engine
