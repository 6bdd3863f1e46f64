// How winnable each story boss and each challenge is: a careful player who knows the match's rule (the
// scripts' lookahead, `autoplay depth N`, with the swap and each challenge's goal modelled) plays every
// opponent in its real match scene, headless on virtual time, each match in an engine and settings of its
// own, seeded apart, from a first move of the player's drawn at random. Prints the wins out of the matches
// played, per opponent.
//
//   bench_difficulty [--matches N] [--depth PLIES] [--jobs J] [--seed S] [--verbose]
#include "app/game/hint_autoplay.h"
#include "app/game/human_turn.h"
#include "board/hole_names.h"
#include "match/config/match_config.h"
#include "match/kinds/boss.h"
#include "match/kinds/challenge_scenes.h"
#include "match/kinds/challenges.h"
#include "match/model/match_board.h"
#include "match/turn/traitements_state.h"
#include "match/scene/boss_scenes.h"
#include "match/turn/partie_state.h"
#include "platform/headless/headless_driver.h"
#include "progress/settings_keys.h"

#include <atomic>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace semailles;

// A match this long in virtual time never ends.
constexpr double kMatchTimeout = 3 * 3600;

struct Opponent {
    std::string name;
    const match::Boss* boss = nullptr; // else a challenge
    int challenge = 0;
    int loukouzaWins = 1; // the griot swaps while this is below match::kEchangeLoukouzaWins
};

std::vector<Opponent> opponents() {
    std::vector<Opponent> all{
        {"Kibozo, the General", &match::bossGeneral()},
        {"Loukouza, the Griot", &match::bossGriot()},
        {"Loukouza, beaten the player thrice (no swap)", &match::bossGriot(), 0, match::kEchangeLoukouzaWins},
        {"Makoko, the Merchant", &match::bossMarchand()},
        {"Veyzo, the Tyrant", &match::bossBigBoss()},
    };
    for (const match::Challenge& c : match::kChallenges)
        all.push_back({"Challenge " + std::to_string(c.numero), nullptr, c.numero});
    return all;
}

// The match as the dashboard or the challenge menu launches it.
void configurer(platform::Engine& engine, const Opponent& o) {
    if (!o.boss) {
        match::configurerChallenge(engine, o.challenge);
        return;
    }
    auto& config = engine.state<match::MatchConfig>();
    config.match = match::MatchSpec::bossOf(o.boss->plan);
    config.modeChoisi = o.boss->mode;
    config.planChoisi = o.boss->plan;
    engine.settings().setInt(progress::keys::LoukouzaWins, o.loukouzaWins);
}

struct Result {
    int outcome = -1; // 1 won, 0 lost, -1 did not start or end
    int moves = 0;
    double seconds = 0; // of virtual time
    int human = 0, bot = 0; // the seeds left on each side
};

Result jouer(const Opponent& o, std::uint32_t seed, int depth) {
    platform::HeadlessOptions options;
    options.rngSeed = seed;
    platform::HeadlessDriver driver(std::move(options));
    auto& engine = driver.engine();
    match::registerBossScenes(engine);
    match::registerChallengeScenes(engine);
    configurer(engine, o);
    const std::string scene = o.boss ? std::string(o.boss->scene) : match::challenge(o.challenge).scene;
    if (!driver.loadScene(scene)) return {};
    const double debut = driver.now();
    // The computer plays the same answer to the same board: the player's first move, drawn among those
    // the rule allows, makes each match of the sample its own.
    if (!driver.advanceUntil([&] { return app::humanMayTouch(engine); }, 60)) return {};
    std::mt19937 tirage(seed);
    std::vector<board::HoleCoord> permis;
    const board::HalfBoard humain = engine.state<match::MatchBoard>().half(board::Side::Humain);
    for (int s = 0; s < board::kHoles; ++s) {
        const board::HoleCoord h = board::holeAtScan(s);
        const int n = humain[h];
        if (board::isPlayable(humain, h) && (o.challenge != 2 || n % 2 == 0) && (o.challenge != 3 || n % 2 == 1))
            permis.push_back(h);
    }
    if (!permis.empty()) {
        const board::HoleCoord h = permis[std::uniform_int_distribution<std::size_t>(0, permis.size() - 1)(tirage)];
        if (driver.press(board::holeName(board::Side::Humain, h) + "V") != platform::PressResult::Pressed) return {};
    }
    app::setHintAutoplay(engine, true, depth);
    const bool fini =
        driver.advanceUntil([&] { return engine.state<match::PartieState>().partieTerminee; }, kMatchTimeout);
    const auto& plateau = engine.state<match::MatchBoard>();
    return {fini ? engine.settings().getInt(progress::keys::nombreVictoire) == 1 : -1,
            static_cast<int>(engine.state<match::TraitementsState>().coupsDeLaPartie.size()), driver.now() - debut,
            plateau.total(board::Side::Humain), plateau.total(board::Side::Bot)};
}

int argument(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    const int matches = argument(argc, argv, "--matches", 20);
    const int depth = argument(argc, argv, "--depth", 4);
    const int jobs = std::max(1, argument(argc, argv, "--jobs", 3));
    const auto seed = static_cast<std::uint32_t>(argument(argc, argv, "--seed", 1));
    bool verbose = false;
    for (int i = 1; i < argc; ++i) verbose = verbose || std::string(argv[i]) == "--verbose";
    std::cout << "a lookahead of " << depth << " plies that knows each rule, " << matches << " matches each\n";
    int status = 0;
    for (const Opponent& o : opponents()) {
        std::vector<Result> results(static_cast<std::size_t>(matches));
        std::atomic<int> next = 0;
        std::vector<std::jthread> threads;
        for (int t = 0; t < std::min(jobs, matches); ++t)
            threads.emplace_back([&] {
                for (int i = next++; i < matches; i = next++)
                    results[static_cast<std::size_t>(i)] = jouer(o, seed + static_cast<std::uint32_t>(i), depth);
            });
        threads.clear();
        int wins = 0, unfinished = 0;
        for (const Result& r : results) {
            wins += r.outcome == 1;
            unfinished += r.outcome < 0;
        }
        std::cout << std::left << std::setw(48) << o.name << " won " << wins << "/" << matches;
        if (unfinished) std::cout << " (" << unfinished << " did not end)";
        std::cout << "\n";
        for (std::size_t i = 0; i < results.size() && verbose; ++i) {
            const Result& r = results[i];
            std::cout << "  match " << i << (r.outcome == 1 ? " won" : r.outcome == 0 ? " lost" : " unfinished")
                          << " after " << r.moves << " moves, " << std::fixed << std::setprecision(0) << r.seconds
                          << " s; seeds left " << r.human << " to " << r.bot << "\n";
        }
        std::cout << std::flush;
        if (unfinished) status = 1;
    }
    return status;
}
