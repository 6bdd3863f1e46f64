/*
 * Shows one tip at a time, chosen by an index, beside a page counter, and adds one to a stored
 * visit count at each start.
 */
#include "frontend/tips/traduction_astuces.h"

#include "frontend/lang/keyed_text.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

void TraductionAstuces::start() {
    index_ = 0;
    showTip();
    auto& settings = engine().settings();
    const bool visited = settings.hasKey(keys::nbVisiteAstuce);
    const int before = visited ? settings.getInt(keys::nbVisiteAstuce) : 0;
    settings.setInt(keys::nbVisiteAstuce, visited ? before + 1 : 1);
    // The fifth visit earns the tips achievement.
    if (visited && before == 4)
        if (auto achievements = state<match::MatchHooks>().achievements) achievements->trackerTips();
}

// btnSens is added to the index, so -1 goes back and 1 goes on. At index 23 a step of 1 gives 24
// and is ignored: the pages don't wrap.
void TraductionAstuces::gestionNext(int btnSens) {
    const int next = index_ + btnSens;
    if (next < 0 || next >= nbMax) return;
    index_ = next;
    showTip();
}

void TraductionAstuces::showTip() {
    if (textAstuce) {
        // Keys count from 0 but the counter from 1.
        textAstuce->key = "game.astuce.astuce" + std::to_string(index_);
        textAstuce->apply();
    }
    if (textCompteur) textCompteur->text = std::to_string(index_ + 1) + "/" + std::to_string(nbMax);
}

} // namespace semailles::frontend
