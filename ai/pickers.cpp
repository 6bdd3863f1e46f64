/*
 * Chooses the computer's hole for each kind of opponent, from a fixed pick through a random one to
 * the searches and the engine. Each playIa function gets a candidate hole from one of these and
 * passes it through jouableOuFacile, which swaps an unplayable candidate for the easy pick. The
 * result pairs the hole with the level to show. When no hole is playable the answer is still (0,
 * 0), so callers must test for the end of the match themselves.
 */
#include "ai/pickers.h"

#include <array>

namespace semailles::ai {

HoleCoord iaTresFacile(const HalfBoard& bot) {
    HoleCoord chosen{0, 0};
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(bot, board::holeAtScan(s))) chosen = board::holeAtScan(s);
    return chosen;
}

HoleCoord iaFacile(const HalfBoard& bot, board::Draw& draw) {
    std::array<HoleCoord, board::kHoles> playable;
    int count = 0;
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(bot, board::holeAtScan(s))) playable[count++] = board::holeAtScan(s);
    if (count == 0) return {0, 0};
    if (count == 1) return playable[0];
    const int index = draw.range(1, count);
    // A draw outside 1 to count - 1 becomes 1, which exists because count is at least 2 here. With
    // 4 playable holes, 1 to 3 stand and 4 gives 1.
    return playable[index < 1 || index >= count ? 1 : index];
}

HoleCoord jouableOuFacile(HoleCoord chosen, const HalfBoard& bot, board::Draw& draw) {
    // Validity comes first so that isPlayable is not asked about a hole off the board. Nothing is
    // drawn when the chosen hole stands.
    if (board::isValid(chosen) && board::isPlayable(bot, chosen)) return chosen;
    return iaFacile(bot, draw);
}

int majNiveau(std::optional<int> nombreVictoire, int nombreDefaite) {
    if (!nombreVictoire) return 1;
    // Subtracted in 64 bits so that extreme records cannot overflow. 12 wins and 5 defeats give 7,
    // level 2; more defeats than wins give level 1.
    const long long d = static_cast<long long>(*nombreVictoire) - nombreDefaite;
    if (d < 6) return 1;
    if (d <= 10) return 2;
    if (d <= 15) return 3;
    if (d <= 20) return 4;
    return 5;
}

std::string_view niveauNomCle(int level) {
    if (level == 1) return "game.veryeasy";
    if (level == 2 || level == 3) return "game.easy";
    if (level == 4) return "game.normale";
    return "game.hard";
}

int playIaDepth(const PlayIaSetting& setting) {
    int depth = setting.niveauIa;
    if (setting.niveauDifficulteMap) depth = *setting.niveauDifficulteMap;
    switch (setting.plan) {
    case board::Plan::Challenge3:
    case board::Plan::Challenge5:
    case board::Plan::Challenge6:
        depth = 5;
        break;
    default:
        break;
    }
    return depth;
}

BotMove playIa(const HalfBoard& bot, const HalfBoard& humain, const PlayIaSetting& setting, board::Draw& draw,
               int& nbIterationBug) {
    const int depth = playIaDepth(setting);
    HoleCoord chosen;
    if (depth == 1)
        chosen = iaTresFacile(bot);
    else if (depth == 2 || depth == 3)
        chosen = iaFacile(bot, draw);
    else
        chosen = moromax(bot, humain, depth, Side::Bot, setting.mode, nbIterationBug).hole();
    // Replaces a pick that has already been made, so its draw or its effect on nbIterationBug
    // remains. The level returned is still depth, not the 2 searched here.
    if (setting.plan == board::Plan::Challenge4)
        chosen = moromaxInverse(bot, humain, 2, Side::Bot, setting.mode, nbIterationBug).hole();
    return {jouableOuFacile(chosen, bot, draw), depth};
}

BotMove playIaTresFacile(const HalfBoard& bot, board::Draw& draw) {
    return {jouableOuFacile(iaTresFacile(bot), bot, draw), 1};
}

BotMove playIaFacile(const HalfBoard& bot, board::Draw& draw) { return {jouableOuFacile(iaFacile(bot, draw), bot, draw), 3}; }

BotMove playIaDuGeneral(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw) {
    return {jouableOuFacile(defenseDeFer(bot, humain, 4, Side::Bot, m).hole(), bot, draw), 4};
}

BotMove playIaDuGriot(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw,
                      int& nbIterationBug) {
    return {jouableOuFacile(moromax(bot, humain, 4, Side::Bot, m, nbIterationBug).hole(), bot, draw), 4};
}

BotMove playIaMakoko(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw,
                     int& nbIterationBug) {
    return {jouableOuFacile(moromax(bot, humain, 6, Side::Bot, m, nbIterationBug).hole(), bot, draw), 6};
}

BotMove playIaMaitre(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw, EndRule rule,
                     const EngineBudget& budget) {
    Engine engine(m, rule);
    // The engine indexes boards by side, so humain comes first even though the bot is moving. The
    // default budget limits nodes and not time, so the choice does not depend on the machine's
    // speed.
    const EngineAnalysis analysis = engine.analyse({humain, bot}, Side::Bot, budget);
    return {jouableOuFacile(analysis.depth > 0 ? analysis.best : HoleCoord{0, 0}, bot, draw), kMasterLevel};
}

} // namespace semailles::ai
