#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/GamesService.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

class Database;
class SceneTree;

// The games service without a network: sign-in takes a moment and needs the device is online;
// reports are kept in the save file's own tables whether or not anyone is signed in, and the
// built-in screens list them. While another program holds the save, a report fails (done gets
// false), as it would with the network down. A screen stays up across scene loads until its close button or
// Escape (the phone's Back) closes it.
class LocalGamesService final : public GamesService {
public:
    static constexpr double kSignInSeconds = 0.5;  // real time

    explicit LocalGamesService(SceneTree& tree);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void SignIn(Done done) override;
    bool IsSignedIn() const override { return signedIn_; }
    // Negative steps are refused (done gets false) and change nothing.
    void IncrementAchievement(const std::string& id, int steps, Done done) override;
    void ReportProgress(const std::string& id, double percent, Done done) override;
    void ReportScore(const std::string& leaderboard, int64_t score, Done done) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;

    // ---- What has been kept, read back from the save file
    int64_t AchievementSteps(const std::string& id);
    double AchievementPercent(const std::string& id);
    std::optional<int64_t> BestScore(const std::string& leaderboard);

    bool IsScreenShown() const { return screen_ != nullptr; }
    void CloseScreen() { screen_.reset(); }

private:
    // The tables live in whichever store the engine holds now, so they are made on demand.
    Database& Tables();
    // Runs one of the reports' statements with the id and value bound; false when the save is busy.
    bool Keep(const char* sql, const std::string& id, int64_t value);
    void Answer(Done done, bool succeeded);
    void OpenScreen(const std::string& name, const std::string& title, const std::vector<std::string>& lines);
    void OnFrameBegin();

    SceneTree& tree_;
    ServiceQueue queue_;
    int hook_ = 0;
    bool signedIn_ = false;
    std::unique_ptr<ServiceOverlay> screen_;
};

}  // namespace engine
