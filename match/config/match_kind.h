#pragma once

#include "board/plan.h"

#include <string_view>

namespace semailles::match {

// What the player does to a zone in a map match; the values are stored and sent.
enum class actionOnline : int { Defendre = 0, Attaquer = 1, Reprendre = 2 };
// The attack used in a map match; the values are stored and sent.
enum class typeAttque : int { Fleche = 0, Eclair = 1, Meteorite = 2 };

// What a match is, decided once by the screen that starts it and handed to the match whole. Every question
// about the kind of match (its rules, what it records, where its Exit goes, its statistics, its hint, who
// books) goes to this value; nothing is left over from the match before.
struct MatchSpec {
    enum class Kind {
        Classic,       // against the computer on this device
        TwoPlayers,    // two players on this device
        Tutorial,      // the guided match
        Boss,          // a story boss, named by its layout
        Challenge,     // one of the six challenges
        OnlineRandom,  // a random opponent found by the room service
        OnlineFriend,  // a friend met in a named room
        MapAttack,     // a paid attack on a zone, waiting for its defender in the attack room
        MapDefence,    // a zone's defence, joined from an alert
        MapComputer,   // a zone's match against the computer: no defender came
        Watching,      // another device's match, followed from the room without playing in it
        Master,        // against Master, the strongest computer, once a classic match is won at level 5
    };

    Kind kind = Kind::Classic;
    board::Plan boss = board::Plan::Base; // Boss: the boss's layout
    int challenge = 0;                    // Challenge: its number, 1 to 6
    // The map kinds: the zone, what is done to it, the attack paid for it and the computer's depth there.
    int zone = 0;
    actionOnline action = actionOnline::Defendre;
    typeAttque attack = typeAttque::Fleche;
    int level = 1;

    static MatchSpec classic() { return {}; }
    static MatchSpec twoPlayers() { return of(Kind::TwoPlayers); }
    static MatchSpec master() { return of(Kind::Master); }
    static MatchSpec tutorial() { return of(Kind::Tutorial); }
    static MatchSpec bossOf(board::Plan plan);
    static MatchSpec challengeNumber(int numero);
    static MatchSpec onlineRandom() { return of(Kind::OnlineRandom); }
    static MatchSpec onlineFriend() { return of(Kind::OnlineFriend); }
    static MatchSpec mapAttack(int zone, actionOnline action, typeAttque attack, int level);
    static MatchSpec mapDefence(int zone);
    static MatchSpec watching() { return of(Kind::Watching); }

    // Played in a room against another device.
    bool online() const;
    // The opponent comes from the room service's matchmaking rather than by name.
    bool random() const;
    // Booked on a zone of the map.
    bool map() const;
    // The computer plays the other side.
    bool againstComputer() const;
    // The match a room kind becomes when nobody came to play it: the computer takes the empty seat, a zone's
    // match stays that zone's (at its level), any other becomes a classic one, so that it is booked as played.
    MatchSpec withComputer() const;
    // This device plays a side: the outcome is booked, recorded and counted in the statistics. A watched
    // match is none of these.
    bool played() const { return kind != Kind::Watching; }
    // The scene the pause menu's Exit leads to.
    std::string_view exitScene() const;
    // The end-of-match statistics show the player's efficiency (not for a boss, nor the two challenges whose
    // rules bend the measure).
    bool showsEfficiency() const;
    // The depth of the hint for the player's move: a boss is stronger than the adaptive level, so the story
    // is played at the hint's own depth.
    int hintDepth() const;

    bool operator==(const MatchSpec&) const = default;

private:
    static MatchSpec of(Kind kind) {
        MatchSpec match;
        match.kind = kind;
        return match;
    }
};

// A short English name of the kind, for logs and test names.
std::string_view kindName(MatchSpec::Kind kind);

} // namespace semailles::match
