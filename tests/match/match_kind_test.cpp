/*
 * Checks what a MatchSpec answers about its match, and that a MatchConfig holding that spec
 * reports the same through its own flags. The first test walks a table of specs built by the
 * factory functions and asks each one every question in the row. The second turns specs into
 * matches against the computer with withComputer() and looks at what survives the change. The
 * tests share no state, since each builds its specs afresh as values.
 */
#include "match/config/match_config.h"
#include "match/config/match_kind.h"

#include <gtest/gtest.h>

namespace semailles::match {
namespace {

using Kind = MatchSpec::Kind;

// What each kind answers, and the read-only flags the screens still ask, in one row per kind.
struct KindRow {
    MatchSpec match;
    // The last two flags are separate: the tutorial and watching rows are single-player with no
    // computer opponent.
    bool online, random, map, computer, singlePlayer;
    std::string_view exit;
    // Depends on more than the kind: challenge 1 expects true, challenges 2 and 3 false.
    bool efficiency;
    int hint;
};

TEST(MatchSpecKinds, AnswerEveryQuestionFromTheValueAlone) {
    // Used for two rows: as it stands it is online and random, and after withComputer() both turn
    // false while the map flag stays true.
    const MatchSpec attack = MatchSpec::mapAttack(12, actionOnline::Attaquer, typeAttque::Meteorite, 3);
    // Rows are filled by position, so a new KindRow field must be added at the same place in each
    // of them.
    const KindRow rows[] = {
        {MatchSpec::classic(), false, false, false, true, true, "Map", true, 4},
        {MatchSpec::twoPlayers(), false, false, false, false, false, "Map", true, 4},
        {MatchSpec::tutorial(), false, false, false, false, true, "Map", true, 4},
        {MatchSpec::bossOf(board::Plan::General), false, false, false, true, true, "TableauDeBordHistoire", false, 6},
        {MatchSpec::challengeNumber(1), false, false, false, true, true, "Map", true, 4},
        {MatchSpec::challengeNumber(2), false, false, false, true, true, "Map", false, 4},
        {MatchSpec::challengeNumber(3), false, false, false, true, true, "Map", false, 4},
        {MatchSpec::onlineRandom(), true, true, false, false, false, "Map", true, 4},
        {MatchSpec::onlineFriend(), true, false, false, false, false, "Map", true, 4},
        {attack, true, true, true, false, false, "Map", true, 4},
        {MatchSpec::mapDefence(12), true, true, true, false, false, "Map", true, 4},
        {attack.withComputer(), false, false, true, true, true, "Map", true, 4},
        {MatchSpec::watching(), false, false, false, false, true, "ListeAmis", false, 4},
        {MatchSpec::master(), false, false, false, true, true, "Map", true, 4},
    };
    for (const KindRow& row : rows) {
        const MatchSpec& s = row.match;
        // The kind's name alone would not tell the three challenge rows apart in a failure, so the
        // challenge number follows it.
        SCOPED_TRACE(std::string(kindName(s.kind)) + " " + std::to_string(s.challenge));
        EXPECT_EQ(s.online(), row.online);
        EXPECT_EQ(s.random(), row.random);
        EXPECT_EQ(s.map(), row.map);
        EXPECT_EQ(s.againstComputer(), row.computer);
        EXPECT_EQ(s.exitScene(), row.exit);
        EXPECT_EQ(s.showsEfficiency(), row.efficiency);
        EXPECT_EQ(s.hintDepth(), row.hint);
        // Only the spec is set on a new config, so the flags below must come from it and not from
        // an earlier row.
        MatchConfig config;
        config.match = s;
        EXPECT_EQ(config.isOnline(), row.online);
        EXPECT_EQ(config.isRandom(), row.random);
        EXPECT_EQ(config.isModeMap(), row.map);
        EXPECT_EQ(config.isSinglePlayer(), row.singlePlayer);
        // These expectations come from the kind itself and need no column in the table.
        EXPECT_EQ(config.isTuto(), s.kind == Kind::Tutorial);
        EXPECT_EQ(config.isModeAventure(), s.kind == Kind::Boss);
        EXPECT_EQ(config.isModeChallenge(), s.kind == Kind::Challenge);
        EXPECT_EQ(s.played(), s.kind != Kind::Watching);
    }
}

// Nobody came to the room: the computer takes the seat. A zone's match keeps its zone, attack and level so
// that it is booked there; any other becomes a classic match, never booked on a zone.
TEST(MatchSpecKinds, ARoomNobodyCameToBecomesAMatchAgainstTheComputer) {
    const MatchSpec attack = MatchSpec::mapAttack(12, actionOnline::Reprendre, typeAttque::Eclair, 3);
    const MatchSpec alone = attack.withComputer();
    EXPECT_EQ(alone.kind, Kind::MapComputer);
    EXPECT_EQ(alone.zone, 12);
    EXPECT_EQ(alone.action, actionOnline::Reprendre);
    EXPECT_EQ(alone.attack, typeAttque::Eclair);
    EXPECT_EQ(alone.level, 3);
    EXPECT_EQ(MatchSpec::mapDefence(5).withComputer().kind, Kind::MapComputer);
    // mapDefence() is given no action, yet the converted match must still carry Defendre.
    EXPECT_EQ(MatchSpec::mapDefence(5).withComputer().action, actionOnline::Defendre);
    EXPECT_EQ(MatchSpec::onlineRandom().withComputer(), MatchSpec::classic());
    EXPECT_EQ(MatchSpec::onlineFriend().withComputer(), MatchSpec::classic());
    // Converting a spec with no room to wait in changes nothing. The list includes the already
    // converted attack, so a second call must leave the first one's result as it was.
    for (const MatchSpec& offline : {MatchSpec::classic(), MatchSpec::twoPlayers(), MatchSpec::bossOf(board::Plan::Griot),
                                     MatchSpec::challengeNumber(4), MatchSpec::tutorial(), alone,
                                     MatchSpec::watching()})
        EXPECT_EQ(offline.withComputer(), offline) << kindName(offline.kind);
}

} // namespace
} // namespace semailles::match
