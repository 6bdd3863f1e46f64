/*
 * Fills the achievement cards with their state and counts those earned. Every card first reads as
 * still to be earned; the service's answer then settles each one by looking up its configured id.
 * The static table fixes the order that cards, state labels and ids share.
 */
#include "frontend/games/tableau_reussites.h"

#include "frontend/lang/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

#include <algorithm>

namespace semailles::frontend {

using namespace platform;

// Each id is a pointer to a member rather than a string, so one static table serves whatever ids a
// component was given. The keys must match the language entries.
const std::array<TableauReussites::Entry, 15> TableauReussites::kReussites{{
    {&GamesIds::idSuccesTutoriel, "tutoriel"},
    {&GamesIds::idSuccesPremiereVictoire, "premierevictoire"},
    {&GamesIds::idSucces10Victoires, "victoires10"},
    {&GamesIds::idSucces20Victoires, "victoires20"},
    {&GamesIds::idSucces50Victoires, "victoires50"},
    {&GamesIds::idSuccesGeneral, "general"},
    {&GamesIds::idSuccesLoukouza, "loukouza"},
    {&GamesIds::idSuccesMakoko, "makoko"},
    {&GamesIds::idSuccesVeyzo, "veyzo"},
    {&GamesIds::idSuccesFinHistoire, "finhistoire"},
    {&GamesIds::idSuccesConquete, "conquete"},
    {&GamesIds::idSuccesPremiereDefense, "premieredefense"},
    {&GamesIds::idSuccesAstuces, "astuces"},
    {&GamesIds::idSuccesPartieAmi, "partieami"},
    {&GamesIds::idSuccesPartieEnLigne, "partieenligne"},
}};

void TableauReussites::start() {
    // This text remains for as long as no answer comes.
    for (Text* etat : etats)
        if (etat) etat->text = Lang::Get(engine(), "game.jeux.reussite.aobtenir");
    // Expires with the component, its only owner, so a late answer returns before using this.
    std::weak_ptr<bool> alive = alive_;
    engine().games().loadAchievements([this, alive](std::vector<GamesService::Achievement> all) {
        if (alive.expired()) return;
        // Counted afresh for each answer, so that a second one would not add to the first.
        obtenues_ = 0;
        for (std::size_t i = 0; i < kReussites.size(); ++i) {
            const std::string& id = ids_.*kReussites[i].id;
            // An achievement missing from the answer counts as not earned, and so does a partial
            // one: 99 percent is not enough, 100 is.
            const bool earned = std::any_of(all.begin(), all.end(),
                                            [&](const auto& a) { return a.id == id && a.percent >= 100; });
            obtenues_ += earned ? 1 : 0;
            if (etats[i])
                etats[i]->text = earned ? "<b>" + Lang::Get(engine(), "game.jeux.reussite.obtenue") + "</b>"
                                        : Lang::Get(engine(), "game.jeux.reussite.aobtenir");
        }
        // The total is written out as text, so it has to follow the size of kReussites if the
        // table changes.
        if (textCompte) textCompte->text = "<b>" + std::to_string(obtenues_) + "</b> / 15";
    });
}

} // namespace semailles::frontend
