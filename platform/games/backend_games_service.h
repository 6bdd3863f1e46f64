#pragma once

#include "platform/games/kept_boards.h"
#include "platform/games/local_achievements.h"
#include "platform/games/pending_scores.h"
#include "platform/services/games_service.h"
#include "platform/services/http_client.h"
#include "platform/services/settings_store.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace semailles::platform {

// The desktop's games service. The player signs in once with a name they choose on the game's own
// screen (the SignInPrompt): the backend gives the name a secret token, kept in a private file,
// and the name is kept in the settings. Achievements are kept on this device. Scores go to the
// backend's leaderboards in batches (one request for all the posts of a frame); what cannot be
// posted is kept and posted once the backend answers again, each post exactly once. Boards show
// the last ones read when the backend is away.
class BackendGamesService final : public GamesService {
  public:
    static constexpr std::string_view kNameKey = "gamesServiceName";
    static constexpr std::string_view kTokenFile = "games_token";
    // This device's own secret for a claim under way: a claim whose answer was lost is made again
    // with it, and the backend hands the name a new token instead of calling it taken.
    static constexpr std::string_view kClaimFile = "games_claim";
    static constexpr std::size_t kBatch = 50;

    // gamesUrl: the backend's games address, such as http://127.0.0.1:8080/games.
    BackendGamesService(HttpClient& http, SettingsStore& settings, PrivateFiles& files, std::string gamesUrl);

    void activate() override {}
    void authenticate(std::function<void(bool)> done) override;
    bool signedIn() const override;
    std::string userName() const override;
    void signOut() override { signedOut_ = true; }
    // The token the backend gave the name.
    std::string proofOfName() const override;

    void reportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> done) override;
    void postScore(const std::string& boardId, std::int64_t score) override;
    void loadBoard(const std::string& boardId, int count, std::function<void(Board)> done) override;
    void loadAchievements(std::function<void(std::vector<Achievement>)> done) override;

    void setSignInPrompt(std::shared_ptr<SignInPrompt> prompt) override { prompt_ = std::move(prompt); }
    void poll() override;
    bool awaitingAnswers() const override;

    const PendingScores& pending() const { return pending_; }

  private:
    void ask(SignInPrompt::Problem problem, std::function<void(bool)> done);
    void claim(const std::string& name, std::function<void(bool)> done);
    bool canFlush() const;
    void flush();
    // afterPosts: read again once the posts kept while the backend was away went through.
    void read(const std::string& boardId, int count, std::function<void(Board)> done, bool afterPosts);
    void runDeferredReads();
    std::string newPostId();

    HttpClient& http_;
    SettingsStore& settings_;
    PrivateFiles& files_;
    std::string url_;
    std::shared_ptr<SignInPrompt> prompt_;
    PendingScores pending_;
    KeptBoards boards_;
    LocalAchievements achievements_;
    bool signedOut_ = false;
    bool flushWanted_ = true; // what an earlier run could not post goes at the first frame
    bool flushing_ = false;
    std::vector<std::function<void()>> due_;           // local answers for the next poll
    std::vector<std::function<void()>> deferredReads_; // board reads waiting for the posts before them
    std::mt19937_64 ids_{std::random_device{}()};
};

} // namespace semailles::platform
