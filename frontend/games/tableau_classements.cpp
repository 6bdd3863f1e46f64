/*
 * Shows one leaderboard at a time and moves through the table of boards in a circle. Each move
 * clears the rows, shows a loading message and asks the games service for the board; the answer
 * comes through a callback that fills the rows and the player's own rank. A shared request counter
 * ties the two halves together, so that an answer is shown only if it belongs to the latest
 * request of a screen that still exists.
 */
#include "frontend/games/tableau_classements.h"

#include "frontend/lang/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;
using match::Classement;

// The order here is the browsing order, and the first entry is the board shown on arrival. The
// entries pair a board with the translation key of its name.
const std::array<TableauClassements::Entry, 11> TableauClassements::kClassements{{
    {Classement::ScorePartie, "game.jeux.classement.scorepartie"},
    {Classement::ScoreTotal, "game.jeux.classement.scoretotal"},
    {Classement::Victoires, "game.victoires"},
    {Classement::Defaites, "game.defeats"},
    {Classement::Parties, "game.jeux.classement.parties"},
    {Classement::Pions, "game.jeux.classement.pions"},
    {Classement::Kibozo, "game.jeux.classement.kibozo"},
    {Classement::Loukouza, "game.jeux.classement.loukouza"},
    {Classement::Makoko, "game.jeux.classement.makoko"},
    {Classement::Veyzo, "game.jeux.classement.veyzo"},
    {Classement::Maitre, "game.jeux.classement.maitre"},
}};

// Loading waits for start() because the scene assigns the labels after it has added the component.
void TableauClassements::start() {
    charger();
}

void TableauClassements::precedent() {
    // The size is added before subtracting because the index is unsigned. From 0 this gives (0 +
    // 11 - 1) % 11 = 10, the last board, where a bare 0 - 1 would wrap round to a huge number.
    index_ = (index_ + kClassements.size() - 1) % kClassements.size();
    charger();
}

void TableauClassements::suivant() {
    index_ = (index_ + 1) % kClassements.size();
    charger();
}

// The old rows are emptied before the request, so the previous board's scores never stand under
// the new name. The loading message is also set first, so that it cannot overwrite an answer that
// arrives at once.
void TableauClassements::charger() {
    if (textNom) textNom->text = "<b>" + Lang::Get(engine(), kClassements[index_].nameKey) + "</b>";
    for (const Ligne& ligne : lignes)
        for (Text* text : {ligne.rang, ligne.joueur, ligne.score})
            if (text) text->text.clear();
    if (textMonRang) textMonRang->text.clear();
    if (textVide) textVide->text = Lang::Get(engine(), "game.jeux.classement.chargement");
    // Raising the counter makes earlier requests out of date. If requests 2 and 3 are both
    // pending, the answer to 2 finds the counter at 3 and is dropped.
    const std::size_t asked = ++*request_;
    // The component owns the counter, so once it is destroyed the lock fails and the callback
    // returns before it touches `this`.
    std::weak_ptr<std::size_t> current = request_;
    engine().games().loadBoard(ids_.classement(kClassements[index_].classement), kRows,
                               [this, current, asked](GamesService::Board board) {
                                   auto latest = current.lock();
                                   if (!latest || *latest != asked) return;
                                   afficher(board);
                               });
}

void TableauClassements::afficher(const GamesService::Board& board) {
    auto& games = engine().games();
    // Stops at the shorter of the two lists. With 6 scores, rows 6 to 19 keep the empty text that
    // charger() gave them.
    for (std::size_t i = 0; i < lignes.size() && i < board.top.size(); ++i) {
        const auto& score = board.top[i];
        // The player's own row is found by name, and only when signed in.
        const bool mine = games.signedIn() && score.player == games.userName();
        if (lignes[i].rang) lignes[i].rang->text = "<b>" + std::to_string(score.rank) + "</b>";
        if (lignes[i].joueur) lignes[i].joueur->text = mine ? "<b>» " + score.player + "</b>" : score.player;
        if (lignes[i].score) lignes[i].score->text = "<b>" + std::to_string(score.value) + "</b>";
    }
    // Also removes the loading message when there are scores to show.
    if (textVide) textVide->text = board.top.empty() ? Lang::Get(engine(), "game.jeux.classement.vide") : "";
    if (!textMonRang) return;
    // Three cases: not signed in, ranked on this board, or signed in without a rank. A rank of 7
    // with 1200 points ends in "<b>7</b> (1200)".
    if (!games.signedIn())
        textMonRang->text = Lang::Get(engine(), "game.jeux.nonconnecte");
    else if (board.mine)
        textMonRang->text = games.userName() + " — " + Lang::Get(engine(), "game.jeux.classement.monrang") +
                            " : <b>" + std::to_string(board.mine->rank) + "</b> (" +
                            std::to_string(board.mine->value) + ")";
    else
        textMonRang->text = games.userName() + " — " + Lang::Get(engine(), "game.jeux.classement.pasderang");
}

} // namespace semailles::frontend
