/*
 * Pairs each played hole with the one a search of depth 4 prefers, in two lists per side that grow
 * together, then hands both lists and the side's ponderation to ai::efficacite. Recording has to
 * come before the move is played, since the search starts from the board as it stands.
 */
#include "match/rewards/efficiency_record.h"

#include "ai/efficiency.h"
#include "board/hole_names.h"
#include "match/turn/bot_player.h"
#include "match/config/match_config.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"

namespace semailles::match {

using board::Side;

void calculEfficacite(platform::Engine& engine, const UnTrou& hole) {
    auto& humain = engine.state<Humain>();
    humain.listCoupJoue.push_back(hole.nom());
    humain.listMeilleurCoup.push_back(board::holeName(Side::Humain, meilleurCoupHumain(engine, 4)));
}

void calculEfficaciteBot(platform::Engine& engine, const UnTrou& hole) {
    auto& bot = engine.state<Bot>();
    int nbIterationBug = 0;
    // The bot's board goes first and the human's second, matching a search made for Side::Bot.
    const auto best = ai::moromax(bot.getClone(), engine.state<Humain>().getClone(), 4, Side::Bot,
                                  engine.state<MatchConfig>().modeChoisi, nbIterationBug);
    bot.listCoupJoue.push_back(hole.nom());
    bot.listMeilleurCoup.push_back(board::holeName(Side::Bot, best.hole()));
}

float efficaciteH(platform::Engine& engine) {
    auto& humain = engine.state<Humain>();
    return ai::efficacite(humain.listCoupJoue, humain.listMeilleurCoup, humain.ponderation);
}

float efficaciteBot(platform::Engine& engine) {
    auto& bot = engine.state<Bot>();
    return ai::efficacite(bot.listCoupJoue, bot.listMeilleurCoup, bot.ponderation);
}

} // namespace semailles::match
