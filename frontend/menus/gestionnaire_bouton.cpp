/*
 * Runs the hub's buttons and the one-time introduction over them. start() decides from a stored
 * mark whether the introduction runs; presentationFaite() then advances it one step per press, and
 * skipTuto() cuts it short. Both go through giveStartingGift() and endIntroduction(), which store
 * marks of their own, so the gift is given once even when the introduction is left halfway. The
 * launch methods only change scene, except that the two games-service ones sign in first.
 */
#include "frontend/menus/gestionnaire_bouton.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/short_date.h"
#include "frontend/scenes/scene_loading.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

#include <algorithm>

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

constexpr int kStartingGold = 250;
// The text at index i explains the target at index i of cibles, both read with step_ - 1, so the
// two lists must keep the same order and length.
constexpr std::array<const char*, 7> kExplanations{
    "game.map.explication.campagne", "game.map.explication.clasique", "game.map.explication.challenge",
    "game.map.explication.shop",     "game.map.explication.stat",     "game.map.explication.ency",
    "game.map.explication.map",
};

std::string count(int n) {
    return "<b>" + std::to_string(n) + "</b>";
}

// Where the box stands to explain a button: beside it, towards the middle of the screen.
Vec3 boxBeside(const GameObject& target) {
    // A target left of centre gets the box at its right edge plus 290: a button at x -490, 270
    // wide, gives -490 + 135 + 290 = -65. A target at or right of x 0 keeps its own x. The clamp
    // holds the box on the screen: a button at y -225 gives -170.
    const Vec3 at = target.transform.position;
    const float x = at.x < 0 ? at.x + target.transform.size.x / 2 + 290 : at.x;
    return {x, std::clamp(at.y, -170.0f, 240.0f), 0};
}

// A null object is passed over, so a part the scene did not set is skipped.
void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

} // namespace

// Only the finished introduction leaves the mark, so one abandoned halfway starts again from the
// sage on the next visit. The encyclopedia button stays hidden until the introduction has ended.
void GestionnaireBouton::start() {
    auto& settings = engine().settings();
    const bool briefed = settings.hasKey(keys::IsPersonnageBrief);
    show(fondSage, !briefed);
    show(sage, !briefed);
    show(btnSkipTuto, !briefed);
    show(coucheTransparente, false);
    show(panelExplication, false);
    show(btnEncyclopedie, briefed);
    step_ = 0;
    running_ = !briefed;
    showPoints();
    if (auto achievements = state<match::MatchHooks>().achievements) achievements->bestOfTheBest();
}

void GestionnaireBouton::lancerClassique() {
    loadScene(engine(), kSceneNiveau);
}
void GestionnaireBouton::lancerMagasin() {
    loadScene(engine(), kSceneMagasin);
}
void GestionnaireBouton::lancerEncyclopedie() {
    loadScene(engine(), kSceneMenuEncyclopedie);
}
void GestionnaireBouton::lancerChallenge() {
    loadScene(engine(), kSceneChallengeMenu);
}

void GestionnaireBouton::ouvrirStats() {
    show(panelStats, true);
}
void GestionnaireBouton::fermerStats() {
    show(panelStats, false);
}

void GestionnaireBouton::lancerScore() {
    // The engine, not this component: the hub may be gone when the sign-in completes.
    Engine& e = engine();
    // The result of the sign-in is not looked at: the leaderboard scene opens either way.
    e.games().authenticate([&e](bool) {
        auto& settings = e.settings();
        if (auto boards = e.state<match::MatchHooks>().leaderboards) {
            using match::Classement;
            // Each pair hangs on one key: the total score is posted only when a single-match score
            // is stored, and the defeats only when victories are.
            if (settings.hasKey(keys::scoreRougePartie)) {
                boards->posterScore(Classement::ScorePartie, settings.getInt(keys::scoreRougePartie));
                boards->posterScore(Classement::ScoreTotal, settings.getInt(keys::scoreTotalR));
            }
            if (settings.hasKey(keys::nombreVictoire)) {
                boards->posterScore(Classement::Victoires, settings.getInt(keys::nombreVictoire));
                boards->posterScore(Classement::Defaites, settings.getInt(keys::nombreDefaite));
            }
            // Exactly 60 captures post nothing; 61 is the first count sent.
            if (settings.hasKey(keys::nbPionPionPris) && settings.getInt(keys::nbPionPionPris) > 60)
                boards->posterScore(Classement::Pions, settings.getInt(keys::nbPionPionPris));
            if (settings.hasKey(keys::victoiresMaitre))
                boards->posterScore(Classement::Maitre, settings.getInt(keys::victoiresMaitre));
        }
        loadScene(e, kSceneClassements);
    });
}

void GestionnaireBouton::lancerReussites() {
    Engine& e = engine();
    e.games().authenticate([&e](bool) { loadScene(e, kSceneReussites); });
}

void GestionnaireBouton::lancerHistoire() {
    // The opening story stores that it has been seen.
    loadScene(engine(),
              engine().settings().hasKey(keys::HistoireDejaVu) ? kSceneTableauDeBordHistoire : kSceneHistoire);
}

// Called by the sage's button and the box's button alike. Step 0 swaps the sage for the box and
// gives the gift, steps 1 to 7 explain one target each, 8 and 9 add two more texts without moving
// the box, and the press at step 10 ends it: eleven presses in all.
void GestionnaireBouton::presentationFaite() {
    if (!running_) return;
    auto& settings = engine().settings();
    auto explain = [this](const char* key) {
        if (!textExplication) return;
        textExplication->key = key;
        textExplication->apply();
    };
    if (step_ == 0) {
        show(fondSage, false);
        show(sage, false);
        show(coucheTransparente, true);
        show(panelExplication, true);
        explain("game.map.explication.quete");
        giveStartingGift();
    } else if (step_ <= 7) {
        explain(kExplanations[static_cast<std::size_t>(step_ - 1)]);
        // Without a target the text still changes and the box stays where it was.
        if (GameObject* target = cibles[static_cast<std::size_t>(step_ - 1)]; target && panelExplication)
            engine().tweens().move(*panelExplication, boxBeside(*target), 1);
    } else if (step_ <= 9) {
        explain(step_ == 8 ? "game.map.explication.map2" : "game.map.explication.map3");
    } else {
        endIntroduction();
    }
    // The count also rises after the last step, which does no harm because running_ is then false
    // and later presses return at once.
    ++step_;
    settings.flush();
}

// Once, on top of the gold earned before the first visit (a player may begin with the tutorial and the
// story), and with its mark, so that a skip after it or a visit after a restart does not give it again.
void GestionnaireBouton::giveStartingGift() {
    auto& settings = engine().settings();
    if (settings.hasKey(keys::cadeauDeDepart)) return;
    // Read before the gift is added, because the counter on screen starts from this amount.
    const int earned = progress::Wallet(settings).gold();
    // The mark is written in the same transaction as the gold, so that the two belong together:
    // gold without its mark would be given again.
    settings.transaction([&] {
        progress::Wallet(settings).addGold(kStartingGold);
        settings.setInt(keys::kpa, 5);
        settings.setInt(keys::videoparjour, 6);
        settings.setString(keys::dateDuJourVideoPub, shortDate(engine().clock().today()));
        settings.setString(keys::cadeauDeDepart, "ok");
    });
    // Refreshes the attack points too, which the counting routine below does not touch.
    showPoints();
    startRoutine(countGold(earned, earned + kStartingGold));
}

void GestionnaireBouton::showPoints() {
    auto& settings = engine().settings();
    if (textGold) textGold->text = count(settings.getInt(keys::nbGold));
    if (textKpa) textKpa->text = count(settings.getInt(keys::kpa));
}

// Works from any step: before step 0 the gift is still to be given, later giveStartingGift() finds
// its mark and returns.
void GestionnaireBouton::skipTuto() {
    if (!running_) return;
    auto& settings = engine().settings();
    giveStartingGift();
    show(fondSage, false);
    show(sage, false);
    endIntroduction();
    settings.flush();
}

// The shared end of the full course and of the skip. It does not flush the settings; both callers
// do so afterwards.
void GestionnaireBouton::endIntroduction() {
    engine().settings().setString(keys::IsPersonnageBrief, "ok");
    running_ = false;
    // A skip in the middle must not leave the box or its blocking layer over the hub.
    show(panelExplication, false);
    show(coucheTransparente, false);
    show(btnSkipTuto, false);
    if (btnEncyclopedie) {
        btnEncyclopedie->setActive(true);
        engine().tweens().punchPosition(*btnEncyclopedie, {5, 5, 0}, 5, 3, 1);
    }
}

// Only the label counts up; the stored total is already final, so nothing is lost if the routine
// stops early. A gift of 250 takes 25 steps of 10, one per frame: 30, 40 and so on up to 280. The
// min keeps a difference that is no multiple of 10 from overshooting.
Routine GestionnaireBouton::countGold(int from, int target) {
    int shown = from;
    while (shown < target) {
        shown = std::min(target, shown + 10);
        if (textGold) textGold->text = count(shown);
        co_await nextFrame();
    }
}

} // namespace semailles::frontend
