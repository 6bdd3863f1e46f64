#include "app/game/selfplay.h"

#include "app/game/human_turn.h"
#include "board/hole_names.h"
#include "match/turn/bot_player.h"
#include "match/scene/jeu_scene.h"
#include "match/config/match_config.h"
#include "match/turn/partie_state.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_trou.h"
#include "platform/engine/game_object.h"
#include "platform/headless/headless_driver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <iomanip>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace semailles::app {

namespace {

using board::Side;

// A match that has not ended after this much virtual time never will.
constexpr double kMatchTimeout = 4 * 3600;

std::string comptes(const board::HalfBoard& grid) {
    std::string out;
    for (int s = 0; s < board::kHoles; ++s) {
        if (s) out += ',';
        out += std::to_string(grid.at(s / board::kColumns, s % board::kColumns));
    }
    return out;
}

std::string nomPlan(board::Plan plan) {
    switch (plan) {
    case board::Plan::P118: return "P118";
    case board::Plan::P28: return "P28";
    default: return "Base";
    }
}

// Plays the match now on screen to its replay panel; false when it does not get there.
bool jouer(platform::HeadlessDriver& driver) {
    auto& engine = driver.engine();
    const double fin = driver.now() + kMatchTimeout;
    // Looked up once per match: finding by name every frame would cost more than the match itself.
    const platform::GameObject* panel = engine.findIncludingInactive("PanelRejouer");
    if (!panel) return false;
    while (!panel->activeInHierarchy()) {
        const bool pret = driver.advanceUntil(
            [&] { return panel->activeInHierarchy() || humanMayTouch(engine); }, fin - driver.now());
        if (!pret) return false;
        if (panel->activeInHierarchy()) break;
        const std::string cible = board::holeName(Side::Humain, hintedHumanMove(engine)) + "V";
        if (driver.press(cible) != platform::PressResult::Pressed) return false;
        driver.frames(1);
    }
    return true;
}

// What a finished match shows, as one line.
std::string ligneDeMatch(platform::Engine& engine, int i, bool humainCommence, double secondes) {
    const auto& config = engine.state<match::MatchConfig>();
    auto& humain = engine.state<match::Humain>();
    auto& bot = engine.state<match::Bot>();
    std::string coups;
    for (const std::string& coup : engine.state<match::TraitementsState>().coupsDeLaPartie)
        coups += (coups.empty() ? "" : ",") + coup;
    std::ostringstream line;
    line << "match " << i << " plan=" << nomPlan(config.planChoisi)
         << " variant=" << (config.modeChoisi == board::Mode::Avion ? "Avion" : "NdiriNaMo")
         << " first=" << (humainCommence ? "humain" : "bot") << " loser=" << (humain.aijePerdu() ? "humain" : "bot")
         << " moves=" << coups << " humain=" << comptes(humain.getClone()) << " bot=" << comptes(bot.getClone())
         << " seconds=" << std::fixed << std::setprecision(3) << secondes << "\n";
    return line.str();
}

// Plays match `i` in the driver, the first of its series when `premier`: its line, or the
// line saying it did not start or finish (then `joue` is false).
std::string jouerMatch(platform::HeadlessDriver& driver, int i, bool premier, bool& joue) {
    auto& engine = driver.engine();
    constexpr std::array<board::Plan, 3> plans{board::Plan::Base, board::Plan::P118, board::Plan::P28};
    auto& config = engine.state<match::MatchConfig>();
    config.planChoisi = plans[static_cast<std::size_t>(i % 3)];
    config.modeChoisi = (i / 3) % 2 == 0 ? board::Mode::NdiriNaMo : board::Mode::Avion;
    const bool charge = premier ? driver.loadScene(match::kSceneJeu)
                                : driver.press("BoutonOuiRejouer") == platform::PressResult::Pressed &&
                                      driver.advanceUntil([&] { return !driver.visible("PanelRejouer"); }, 30);
    joue = false;
    if (!charge) return "match " + std::to_string(i) + " did not start\n";
    driver.frames(1);
    const double debut = driver.now();
    const bool humainCommence = engine.state<match::MatchBoard>().isToMove(board::Side::Humain);
    if (!jouer(driver)) return "match " + std::to_string(i) + " did not finish\n";
    joue = true;
    return ligneDeMatch(engine, i, humainCommence, driver.now() - debut);
}

std::unique_ptr<platform::HeadlessDriver> driverSeeded(std::uint32_t rngSeed, bool skipQuietFrames = true) {
    platform::HeadlessOptions options;
    options.rngSeed = rngSeed;
    options.skipQuietFrames = skipQuietFrames;
    auto driver = std::make_unique<platform::HeadlessDriver>(std::move(options));
    match::registerJeuScene(driver->engine());
    return driver;
}

} // namespace

int runSelfplay(int matches, std::uint32_t rngSeed, std::ostream& out, bool skipQuietFrames) {
    auto driver = driverSeeded(rngSeed, skipQuietFrames);
    for (int i = 0; i < matches; ++i) {
        bool joue = false;
        out << jouerMatch(*driver, i, i == 0, joue);
        if (!joue) return 1;
    }
    return 0;
}

int runSeparateSelfplay(int matches, std::uint32_t rngSeed, int jobs, std::ostream& out) {
    struct Result {
        std::string line;
        bool joue = false;
        bool done = false;
    };
    std::vector<Result> results(static_cast<std::size_t>(matches));
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<int> next = 0;
    std::atomic<bool> stop = false;
    auto worker = [&] {
        for (int i = next++; i < matches && !stop; i = next++) {
            auto driver = driverSeeded(rngSeed + static_cast<std::uint32_t>(i));
            bool joue = false;
            std::string line = jouerMatch(*driver, i, true, joue);
            std::lock_guard guard(lock);
            results[static_cast<std::size_t>(i)] = {std::move(line), joue, true};
            finished.notify_one();
        }
    };
    std::vector<std::jthread> threads;
    for (int t = 0; t < std::clamp(jobs, 1, matches); ++t) threads.emplace_back(worker);
    // Lines go out in match order as soon as each one and all before it are done.
    int status = 0;
    for (std::size_t i = 0; i < results.size() && status == 0; ++i) {
        std::unique_lock guard(lock);
        finished.wait(guard, [&] { return results[i].done; });
        out << results[i].line << std::flush;
        if (!results[i].joue) status = 1;
    }
    stop = true;
    return status;
}

} // namespace semailles::app
