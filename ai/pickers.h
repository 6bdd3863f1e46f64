#pragma once

#include "ai/engine.h"
#include "ai/search.h"
#include "board/draw.h"
#include "board/plan.h"

#include <optional>
#include <string_view>

namespace semailles::ai {

// The last playable hole in scan order; (0, 0) when none is.
HoleCoord iaTresFacile(const HalfBoard& bot);

// A playable hole drawn among all but the first in scan order; the only one when there is one; (0, 0) if none.
HoleCoord iaFacile(const HalfBoard& bot, board::Draw& draw);

// A chosen hole holding fewer than two seeds is replaced by the easy pick.
HoleCoord jouableOuFacile(HoleCoord chosen, const HalfBoard& bot, board::Draw& draw);

// The adaptive level from the player's record: 1 without a record, else by wins minus defeats
// (below 6: 1, 6-10: 2, 11-15: 3, 16-20: 4, above 20: 5).
int majNiveau(std::optional<int> nombreVictoire, int nombreDefaite);

// The localization key of a computer level's name.
std::string_view niveauNomCle(int level);

// What decides the depth of Bot.playIa().
struct PlayIaSetting {
    int niveauIa = 1;                          // the stored level, already brought up to date by majNiveau
    std::optional<int> niveauDifficulteMap;    // the zone's difficulty in a match launched from the world map
    board::Plan plan = board::Plan::Base;
    Mode mode = Mode::NdiriNaMo;
};

// The level map difficulty, then the plans Challenge3, Challenge5 and Challenge6 (5) override.
int playIaDepth(const PlayIaSetting& setting);

struct BotMove {
    HoleCoord hole;
    int levelShown = 0;
    friend constexpr bool operator==(const BotMove&, const BotMove&) = default;
};

// Bot.playIa(): depth 1 the very easy pick, 2 or 3 the easy pick, else moromax at that depth; in Challenge4
// the move is moromaxInverse at depth 2 whatever the depth; then the easy-pick replacement.
BotMove playIa(const HalfBoard& bot, const HalfBoard& humain, const PlayIaSetting& setting, board::Draw& draw,
               int& nbIterationBug);
BotMove playIaTresFacile(const HalfBoard& bot, board::Draw& draw);
BotMove playIaFacile(const HalfBoard& bot, board::Draw& draw);
// The General: defenseDeFer at depth 4.
BotMove playIaDuGeneral(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw);
// The Griot: moromax at depth 4.
BotMove playIaDuGriot(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw,
                      int& nbIterationBug);
// The Marchand and the BigBoss: moromax at depth 6.
BotMove playIaMakoko(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw,
                     int& nbIterationBug);

// Master, beyond the levels: the review's engine playing the computer's side, both sides searched in full,
// the match judged by its end rule. Shown as its own level, kMasterLevel.
inline constexpr int kMasterLevel = 6;
inline constexpr EngineBudget kMasterBudget{12, 40'000, {}};
BotMove playIaMaitre(const HalfBoard& bot, const HalfBoard& humain, Mode m, board::Draw& draw,
                     EndRule rule = EndRule::Classic, const EngineBudget& budget = kMasterBudget);

} // namespace semailles::ai
