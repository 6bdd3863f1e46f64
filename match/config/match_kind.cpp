/*
 * Builds the match descriptions that need more than a kind, and answers the questions the rest of
 * the match asks about them. Each builder starts from of(), so a field it does not set keeps its
 * default. The answers are worked out from the kind on every call, some by way of online() and
 * map(), so a new Kind has to be placed in each of these tests.
 */
#include "match/config/match_kind.h"

#include "ai/efficiency.h"

namespace semailles::match {

using Kind = MatchSpec::Kind;

MatchSpec MatchSpec::bossOf(board::Plan plan) {
    MatchSpec match = of(Kind::Boss);
    match.boss = plan;
    return match;
}

MatchSpec MatchSpec::challengeNumber(int numero) {
    MatchSpec match = of(Kind::Challenge);
    match.challenge = numero;
    return match;
}

MatchSpec MatchSpec::mapAttack(int zone, actionOnline action, typeAttque attack, int level) {
    MatchSpec match = of(Kind::MapAttack);
    match.zone = zone;
    match.action = action;
    match.attack = attack;
    match.level = level;
    return match;
}

MatchSpec MatchSpec::mapDefence(int zone) {
    MatchSpec match = of(Kind::MapDefence);
    match.zone = zone;
    // A defender's win is booked as a lightning attack's.
    match.attack = typeAttque::Eclair;
    return match;
}

bool MatchSpec::online() const {
    // Without a default case, a compiler that warns about unhandled enumerators points here when a
    // Kind is added. The return after the switch covers a value outside the enum.
    switch (kind) {
    case Kind::OnlineRandom:
    case Kind::OnlineFriend:
    case Kind::MapAttack:
    case Kind::MapDefence:
        return true;
    case Kind::Classic:
    case Kind::TwoPlayers:
    case Kind::Tutorial:
    case Kind::Boss:
    case Kind::Challenge:
    case Kind::MapComputer:
    case Kind::Watching:
    case Kind::Master:
        return false;
    }
    return false;
}

// Both networked map kinds count as random too; only the friend's match is left out.
bool MatchSpec::random() const { return online() && kind != Kind::OnlineFriend; }

bool MatchSpec::map() const {
    return kind == Kind::MapAttack || kind == Kind::MapDefence || kind == Kind::MapComputer;
}

bool MatchSpec::againstComputer() const {
    return kind == Kind::Classic || kind == Kind::Boss || kind == Kind::Challenge || kind == Kind::MapComputer ||
           kind == Kind::Master;
}

// MapComputer is not online, so converting twice changes nothing more. The copy keeps zone,
// action, attack and level: an attack on zone 5 at level 3 becomes a computer match on zone 5 at
// level 3, whereas an online friend match becomes a fresh classic one.
MatchSpec MatchSpec::withComputer() const {
    if (!online()) return *this;
    if (!map()) return classic();
    MatchSpec match = *this;
    match.kind = Kind::MapComputer;
    return match;
}

std::string_view MatchSpec::exitScene() const {
    if (kind == Kind::Watching) return "ListeAmis"; // back to the friend being watched
    return kind == Kind::Boss ? "TableauDeBordHistoire" : "Map";
}

bool MatchSpec::showsEfficiency() const {
    // The challenge number counts only together with the Challenge kind.
    return kind != Kind::Boss && kind != Kind::Watching && !(kind == Kind::Challenge && (challenge == 2 || challenge == 3));
}

int MatchSpec::hintDepth() const { return kind == Kind::Boss ? ai::kHintDepth : 4; }

std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Classic: return "classic";
    case Kind::TwoPlayers: return "two players";
    case Kind::Tutorial: return "tutorial";
    case Kind::Boss: return "boss";
    case Kind::Challenge: return "challenge";
    case Kind::OnlineRandom: return "online random";
    case Kind::OnlineFriend: return "online friend";
    case Kind::MapAttack: return "map attack";
    case Kind::MapDefence: return "map defence";
    case Kind::MapComputer: return "map against the computer";
    case Kind::Watching: return "watching";
    case Kind::Master: return "master";
    }
    return "?";
}

} // namespace semailles::match
