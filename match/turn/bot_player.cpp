/*
 * Turns the result of an ai search into a move request for the computer's side, and runs a similar
 * search for the human's side. playIa refreshes the adaptive level, searches on what getClone
 * gives for both sides and passes the result down the posterCoupOrdinateur overloads, which write
 * the label and push the request. No seed moves here: the request waits in MoveRequests until the
 * turn engine takes it.
 */
#include "match/turn/bot_player.h"

#include "ai/efficiency.h"
#include "ai/pickers.h"
#include "match/turn/engine_draw.h"
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "match/turn/partie_state.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"
#include "match/model/side_registry.h"
#include "match/seams/text_lookup.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"
#include "progress/record.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;

void playIa(platform::Engine& engine) {
    auto& humain = engine.state<Humain>();
    auto& bot = engine.state<Bot>();
    if (!engine.state<MatchBoard>().isToMove(board::Side::Bot)) return;
    auto& settings = engine.settings();
    if (!settings.hasKey(keys::niveauIa)) settings.setInt(keys::niveauIa, 1);
    const progress::Record record(settings);
    // Stored before the search, because setting.niveauIa is read back from this key a few lines
    // down.
    settings.setInt(keys::niveauIa, ai::majNiveau(record.victoiresSiJoue(), record.defaites()));

    const auto& config = engine.state<MatchConfig>();
    ai::PlayIaSetting setting;
    setting.niveauIa = settings.getInt(keys::niveauIa);
    // Outside a map match the field keeps the default that PlayIaSetting gives it.
    if (config.isModeMap()) setting.niveauDifficulteMap = config.match.level;
    setting.plan = config.planChoisi;
    setting.mode = config.modeChoisi;

    EngineDraw draw(engine.random());
    int nbIterationBug = 0;
    posterCoupOrdinateur(engine, ai::playIa(bot.getClone(), humain.getClone(), setting, draw, nbIterationBug));
}

void posterCoupOrdinateur(platform::Engine& engine, const ai::BotMove& move) {
    posterCoupOrdinateur(engine, move.hole, std::to_string(move.levelShown));
}

void posterCoupOrdinateur(platform::Engine& engine, board::HoleCoord hole, const std::string& niveau) {
    // GestionnairePartie::start sets this pointer. When it is null only the display is skipped:
    // the move is still posted, otherwise the computer's turn would never end.
    if (auto* label = engine.state<Bot>().textScoreFixeS)
        label->text = engine.state<MatchTexts>().get("game.cpulevel") + ": " + niveau;
    engine.state<MoveRequests>().push({board::Side::Bot, hole, MoveSource::Computer});
}

board::HoleCoord meilleurCoupHumain(platform::Engine& engine, int profondeur) {
    const auto& config = engine.state<MatchConfig>();
    const auto& humain = engine.state<Humain>().getClone();
    const auto& bot = engine.state<Bot>().getClone();
    // Against the General the stores decide, and his own search knows it.
    if (config.isModeAventure() && config.planChoisi == board::Plan::General)
        return ai::meilleurCoupHumainGoIaDuGeneral(humain, bot, config.modeChoisi, profondeur).hole();
    int nbIterationBug = 0;
    return ai::meilleurCoupHumainGo(humain, bot, config.modeChoisi, nbIterationBug, profondeur).hole();
}

} // namespace semailles::match
