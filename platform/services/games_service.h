#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace semailles::platform {

// How a games service with no sign-in of its own asks the player for a name: the game shows its own
// screen. The problem says why the previous name did not do.
class SignInPrompt {
public:
    enum class Problem { None, NameTaken, NameRefused, Unreachable };
    virtual ~SignInPrompt() = default;
    // answer(nullopt) when the player gives up.
    virtual void askName(Problem problem, std::function<void(std::optional<std::string>)> answer) = 0;
};

// The games service: the local player's sign-in, achievements with a completion percentage and integer
// leaderboards, by the ids the build configures. Callbacks arrive on the main thread, from a later frame.
class GamesService {
public:
    struct Score {
        std::string player;
        std::int64_t value = 0;
        int rank = 0; // 1 for the best
    };
    struct Board {
        std::vector<Score> top;     // best first
        std::optional<Score> mine;  // the signed-in player's place, when they have one
    };
    struct Achievement {
        std::string id;
        double percent = 0; // 0 to 100
    };

    virtual ~GamesService() = default;

    virtual void activate() = 0;
    // Signs the local player in; done(true) once a player is signed in, done(false) when none could be.
    virtual void authenticate(std::function<void(bool signedIn)> done) = 0;
    virtual bool signedIn() const = 0;
    // The signed-in player's name; empty when nobody is signed in.
    virtual std::string userName() const = 0;
    virtual void signOut() = 0;
    // What proves userName() to the game's backend (its check provesGamesName); empty when the service
    // has nothing to prove it with.
    virtual std::string proofOfName() const { return {}; }

    // done(ok) tells whether the service took the report.
    virtual void reportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool ok)> done) = 0;
    virtual void postScore(const std::string& boardId, std::int64_t score) = 0;

    // The last known state: what the service answered most recently, or what was kept from before.
    virtual void loadBoard(const std::string& boardId, int count, std::function<void(Board)> done) = 0;
    virtual void loadAchievements(std::function<void(std::vector<Achievement>)> done) = 0;

    // Where sign-in asks for a name, for a service that needs the game to ask; others ignore it.
    virtual void setSignInPrompt(std::shared_ptr<SignInPrompt>) {}

    // Delivers the answers that are due; the engine calls it once a frame on the main thread.
    virtual void poll() = 0;
    // True while an answer is still to come through poll().
    virtual bool awaitingAnswers() const = 0;
};

} // namespace semailles::platform
