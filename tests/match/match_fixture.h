#pragma once

#include "board/half_board.h"
#include "board/hole_names.h"
#include "board/side.h"
#include "match/scene/jeu_scene.h"
#include "match/config/match_config.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/turn/partie_state.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/turn/traitements_state.h"
#include "match/model/un_trou.h"
#include "match/scene/scene_lookup.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace semailles::match::testing {

// Which side the random draw at the start of the match gives the first move to.
enum class Premier { Humain = 0, Bot = 1 };

// Loads "Jeu" on the driver with the computer named after draw 0 and the given side starting.
::testing::AssertionResult demarrerMatch(platform::HeadlessDriver& driver, Premier premier);
// Lays a test position on the live holes, seeds included.
void poserPosition(platform::Engine& engine, const board::HalfBoard& humain, const board::HalfBoard& bot);

// A classic match scene on virtual time, with the computer's name and the first player scripted.
class MatchFixture : public ::testing::Test {
protected:
    platform::HeadlessDriver driver;
    double debut = 0; // when the match scene started

    // A name the match looked up and did not find fails the test that made it look.
    void TearDown() override {
        for (const auto& line : driver.log().lines)
            EXPECT_FALSE(line.text.starts_with(kObjetAbsent)) << line.text;
    }

    TraitementsPartages& tp() { return *engine().findComponents<TraitementsPartages>().front(); }

    platform::Engine& engine() { return driver.engine(); }
    MatchConfig& config() { return engine().state<MatchConfig>(); }
    platform::SettingsStore& settings() { return engine().settings(); }

    // Loads "Jeu" with the computer named after draw 0 and the given side starting.
    void demarrer(Premier premier) {
        ASSERT_TRUE(demarrerMatch(driver, premier));
        debut = driver.now();
        driver.frames(1);
    }

    SideRegistry& cote(board::Side side) { return registry(engine(), side); }
    MatchBoard& model() { return engine().state<MatchBoard>(); }
    bool isToMove(board::Side side) { return model().isToMove(side); }
    MoveRequests& requests() { return engine().state<MoveRequests>(); }
    board::HalfBoard plateau(board::Side side) { return cote(side).getClone(); }

    // The holes show the board model: each label its hole's count, each hole as many seed objects as its count,
    // and all 64 seeds either in a hole or in the mover's hand.
    ::testing::AssertionResult viewShowsModel();

    void poser(const board::HalfBoard& humain, const board::HalfBoard& bot) { poserPosition(engine(), humain, bot); }

    // A touch on the hole's touch target, as a finger would give it.
    platform::PressResult toucher(board::Side side, board::HoleCoord hole) {
        return driver.press(board::holeName(side, hole) + "V");
    }

    bool partieTerminee() { return engine().state<PartieState>().partieTerminee; }
    // Runs until the side is to move and may touch, or the match is over.
    bool attendreTour(board::Side side, double timeout = 120);
    // Runs until the move has passed to the other side, or the match is over.
    bool attendreFinDuCoup(board::Side side, double timeout = 120);
};

} // namespace semailles::match::testing
