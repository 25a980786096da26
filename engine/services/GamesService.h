#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

// Achievements and leaderboards with sign-in and built-in screens. Every call returns at once;
// completion callbacks come later, on the main thread, from a frame phase, never inside the
// call. A networked service can take the local one's place (Engine::SetGamesService).
class GamesService {
public:
    using Done = std::function<void(bool succeeded)>;
    // Told of every call as it is made (the event trace listens): op is one of signin,
    // increment, progress, score, show_achievements, show_leaderboards.
    using ReportListener = std::function<void(const std::string& op, const std::string& id, double value)>;

    virtual ~GamesService() = default;

    // done may be empty, as it may for every report.
    virtual void SignIn(Done done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, Done done) = 0;
    // percent in [0, 100]; an achievement keeps the highest progress reported.
    virtual void ReportProgress(const std::string& id, double percent, Done done) = 0;
    // A leaderboard keeps each player's best (highest) score.
    virtual void ReportScore(const std::string& leaderboard, int64_t score, Done done) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;

    void SetReportListener(ReportListener listener) { listener_ = std::move(listener); }

protected:
    void Notify(const std::string& op, const std::string& id, double value) const {
        if (listener_) listener_(op, id, value);
    }

private:
    ReportListener listener_;
};

}  // namespace engine
