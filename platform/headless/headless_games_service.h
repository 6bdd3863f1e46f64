#pragma once

#include "platform/services/games_service.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace semailles::platform {

// A games service in memory for tests and headless runs: every answer comes on the next poll, and a
// test scripts who signs in, whether reports are taken, and what the boards hold.
class HeadlessGamesService final : public GamesService {
  public:
    struct Post {
        std::string board;
        std::int64_t score = 0;
        bool operator==(const Post&) const = default;
    };

    // Who signs in; empty: sign-in fails.
    std::string nameOnSignIn = "Joueur";
    // Reports are answered as refused (the flag of a flagged achievement is stored all the same).
    bool refuseReports = false;

    void activate() override { ++activations_; }
    void authenticate(std::function<void(bool)> done) override;
    bool signedIn() const override { return !user_.empty(); }
    std::string userName() const override { return user_; }
    void signOut() override { user_.clear(); }

    void reportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> done) override;
    void postScore(const std::string& boardId, std::int64_t score) override {
        posts_.push_back({boardId, score});
    }
    void loadBoard(const std::string& boardId, int count, std::function<void(Board)> done) override;
    void loadAchievements(std::function<void(std::vector<Achievement>)> done) override;

    void poll() override;
    bool awaitingAnswers() const override { return !due_.empty(); }

    int activations() const { return activations_; }
    // Every report asked for, in order, refused or not.
    const std::vector<std::pair<std::string, double>>& reports() const { return reports_; }
    const std::vector<Post>& posts() const { return posts_; }
    std::vector<Post> postsTo(const std::string& boardId) const;
    void setBoard(const std::string& boardId, Board board) { boards_[boardId] = std::move(board); }

  private:
    int activations_ = 0;
    std::string user_;
    std::vector<std::pair<std::string, double>> reports_;
    std::map<std::string, double> progress_;
    std::vector<Post> posts_;
    std::map<std::string, Board> boards_;
    std::vector<std::function<void()>> due_;
};

} // namespace semailles::platform
