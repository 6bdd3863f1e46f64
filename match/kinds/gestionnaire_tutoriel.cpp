/*
 * Runs a guided match on two step counters that drive each other. gestionBouton runs the step at
 * indiceTexte on each press or end of move; some steps show a text, and afficher gives the text
 * routine evenementAutomatique as its callback, which runs the step at indiceTexteAutomatique. The
 * two agree only because the eight texts, one from start and seven from gestionBouton, come in the
 * same order as the eight automatic cases: a text added or moved shifts the ones after it.
 * Designated holes are opened by offrirTrou and closed by fermerTrou under the same index.
 */
#include "match/kinds/gestionnaire_tutoriel.h"

#include "board/hole_names.h"
#include "match/config/match_config.h"
#include "match/kinds/texte_tutoriel.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/scene/scene_change.h"
#include "match/seams/match_hooks.h"
#include "match/seams/text_lookup.h"
#include "match/turn/partie_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

using board::Side;

namespace {

constexpr platform::Color kTrouAJouer{0x31 / 255.0f, 0x83 / 255.0f, 0xC1 / 255.0f, 1};

// The opening story that follows the tutorial.
constexpr const char* kSceneHistoire = "Histoire";

void montrer(platform::GameObject* o, bool visible) {
    if (o) o->setActive(visible);
}

// The hole's name as a player types it in the terminal.
std::string nomTape(const TrouDesigne& d) {
    // The first designated hole, Humain at {0, 6}, gives "h 0 6"; the third, Bot at {0, 5}, gives
    // "ia 0 5".
    return std::string(d.side == Side::Humain ? "h " : "ia ") + std::to_string(d.trou.row) + " " +
           std::to_string(d.trou.column);
}

// The search takes in inactive objects because fermerTrous and fermerTrou switch these very
// objects off, and offrirTrou has to find them again to switch them on.
platform::GameObject* cible(platform::Engine& e, const TrouDesigne& d) {
    return e.findIncludingInactive(board::holeName(d.side, d.trou) + "V");
}

} // namespace

std::string GestionnaireTutoriel::cle(const char* key) const {
    return state<MatchTexts>().get(key);
}

// The action is taken by value so that it lives in the coroutine's frame during the wait; a
// reference to the caller's temporary would dangle by the time it is called.
platform::Routine GestionnaireTutoriel::apres(double secondes, std::function<void()> action) {
    co_await platform::seconds(secondes);
    action();
}

void GestionnaireTutoriel::start() {
    indiceTexte = 0;
    indiceTexteAutomatique = 0;
    pressions_ = 0;
    for (platform::Text* suite : {textTapToContinue, textTapToContinue2})
        if (suite) suite->text = cle("game.taptocontinue");
    if (ligneAttaque) ligneAttaque->text = "<- - " + cle("game.ligneAttaque") + " - ->";
    afficher(textComp, "game.part8text");
}


void GestionnaireTutoriel::fermerTrous() {
    auto& e = engine();
    for (Side side : {Side::Humain, Side::Bot})
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c)
                montrer(cible(e, {side, {r, c}}), false);
}

void GestionnaireTutoriel::afficher(platform::Text* label, const char* key) {
    startRoutine(afficherTexteTutoriel(label, btnSuite, cle(key), [this] { evenementAutomatique(); }));
}

void GestionnaireTutoriel::grandTexte(const char* key) {
    if (textGrand) textGrand->text.clear();
    afficher(textGrand, key);
    ++indiceTexte;
}

// The position is an index into positionBulle1, whose anchors start at 2. The bubble must already
// be showing, since this only rewrites it and slides it.
void GestionnaireTutoriel::bulle1(const char* key, int position) {
    if (textBulleExplicative1) textBulleExplicative1->text = cle(key);
    if (bulleExplicative1) engine().tweens().move(*bulleExplicative1, positionBulle1[position], 1);
    ++indiceTexte;
}

// The index picks both the hole in kTrousDesignes and its arrow in flechesSens, so the two arrays
// must keep the same order.
void GestionnaireTutoriel::offrirTrou(int i) {
    auto& e = engine();
    const TrouDesigne& d = kTrousDesignes[i];
    if (auto* fleche = flechesSens[i]) {
        fleche->setActive(true);
        e.tweens().punchPosition(*fleche, {0, 18, 0}, 2, 3, 0.01f);
        if (textTrouAJouer) {
            const platform::Vec3 at = fleche->transform.position;
            textTrouAJouer->gameObject().transform.position = {at.x - 170, at.y, 0};
        }
    }
    if (auto sounds = state<MatchHooks>().sounds) sounds->play("apparition");
    registry(e, d.side).activerColliders();
    montrer(cible(e, d), true);
    if (auto* trou = registry(e, d.side).trou(d.trou))
        if (auto* image = trou->gameObject().getComponent<platform::Image>()) image->color = kTrouAJouer;
    if (textTrouAJouer) textTrouAJouer->text = cle("game.tuto.trouajouer") + " " + nomTape(d);
}

// Undoes the target, tint and label that offrirTrou set for the same index; the arrow is not
// touched because coupCommence hides it when the move starts.
void GestionnaireTutoriel::fermerTrou(int i) {
    auto& e = engine();
    const TrouDesigne& d = kTrousDesignes[i];
    montrer(cible(e, d), false);
    if (auto* trou = registry(e, d.side).trou(d.trou))
        if (auto* image = trou->gameObject().getComponent<platform::Image>())
            image->color = platform::Color::white();
    if (textTrouAJouer) textTrouAJouer->text.clear();
}

void GestionnaireTutoriel::coupCommence() {
    for (auto* fleche : flechesSens)
        montrer(fleche, false);
    // The hole has been played: its name goes with its arrow.
    if (textTrouAJouer) textTrouAJouer->text.clear();
    // The counter has already moved past the case that offered the hole: case 5 offers hole 2 and
    // leaves 6, case 6 offers hole 3 and leaves 7. Steps 16 and 17 of gestionBouton bring the box
    // back.
    if (indiceTexteAutomatique == 6 || indiceTexteAutomatique == 7) montrer(grand, false);
}

platform::Routine GestionnaireTutoriel::bulleAuCentre() {
    // The next step's bubble would be overwritten by this one: the next button waits until it has arrived.
    montrer(btnSuite, false);
    co_await platform::seconds(2);
    if (textBulleExplicative1) textBulleExplicative1->text = cle("game.complementtuto1");
    montrer(bulleExplicative1, true);
    if (bulleExplicative1) engine().tweens().move(*bulleExplicative1, positionBulle1[8], 1);
    // This wait is as long as the slide, so the button comes back, three seconds after it went,
    // with the bubble in place.
    co_await platform::seconds(1);
    montrer(btnSuite, true);
    co_await platform::seconds(4);
}

void GestionnaireTutoriel::evenementAutomatique() {
    switch (indiceTexteAutomatique++) {
    // Each aid shows unless the step that takes it away has come first.
    case 0:
        // A press within the 0.2 s raises pressions_ to 1, and the panel then stays hidden instead
        // of appearing after step 0 has put it away.
        startRoutine(apres(0.2, [this] { montrer(panelCoteHumain, pressions_ == 0); }));
        break;
    case 1:
        startRoutine(apres(0.1, [this] { montrer(sensDeplacement, pressions_ == 1); }));
        break;
    case 2:
        offrirTrou(0);
        break;
    case 3:
        startRoutine(bulleAuCentre());
        break;
    case 4:
    case 7:
        // One next button at a time: the lower one while the middle of the board is busy.
        montrer(btnSuite2, true);
        montrer(btnSuite, false);
        break;
    case 5:
        offrirTrou(2);
        break;
    case 6:
        offrirTrou(3);
        break;
    default:
        break;
    }
}

void GestionnaireTutoriel::gestionBouton() {
    auto& e = engine();
    // Counted on every call, while indiceTexte can lag: step 0 raises it only a second later. The
    // delayed aids therefore test pressions_, which tells at once that their step has passed.
    ++pressions_;
    switch (indiceTexte) {
    case 0:
        montrer(panelCoteHumain, false);
        afficher(textComp, "game.part9text");
        startRoutine(apres(1, [this] { ++indiceTexte; }));
        break;
    case 1:
        montrer(sensDeplacement, false);
        montrer(petit, false);
        montrer(grand, true);
        grandTexte("game.part10text");
        break;
    case 2:
        if (textBulleExplicative1) textBulleExplicative1->text = cle("game.complementtuto0");
        montrer(bulleExplicative1, true);
        ++indiceTexte;
        break;
    case 3:
        bulle1("game.complementtuto5", 2);
        break;
    case 4:
        bulle1("game.complementtuto6", 3);
        break;
    case 5:
        bulle1("game.complementtuto7", 4);
        break;
    case 6:
        bulle1("game.complementtuto8", 5);
        break;
    case 7:
        montrer(bulleExplicative1, false);
        fermerTrou(0);
        grandTexte("game.part11text");
        break;
    case 8:
        bulle1("game.complementtuto2", 3);
        break;
    case 9:
        bulle1("game.complementtuto3", 6);
        break;
    case 10:
        bulle1("game.complementtuto4", 7);
        break;
    case 11:
        montrer(bulleExplicative1, false);
        offrirTrou(1);
        // The player moves again: the guide's second hole is theirs too.
        state<MatchBoard>().setToMove(Side::Humain);
        ++indiceTexte;
        break;
    case 12:
        fermerTrou(1);
        grandTexte("game.part12text");
        startRoutine(apres(kLectureTutoriel, [this] { montrer(ligneAttaqueGo, true); }));
        break;
    case 13:
        if (textBulleExplicative2) textBulleExplicative2->text = cle("game.complementtuto9");
        montrer(bulleExplicative2, true);
        montrer(btnSuite2, false);
        montrer(btnSuite, true);
        ++indiceTexte;
        break;
    case 14:
        if (textBulleExplicative2) textBulleExplicative2->text = cle("game.complementtuto10");
        if (bulleExplicative2) e.tweens().move(*bulleExplicative2, position8Bulle2, 1);
        ++indiceTexte;
        break;
    case 15:
        montrer(bulleExplicative2, false);
        montrer(ligneAttaqueGo, false);
        montrer(btnSuite2, false);
        grandTexte("game.part13text");
        break;
    case 16:
        montrer(grand, true);
        fermerTrou(2);
        // The mode changes before the text whose callback offers hole 3, so that last designated
        // move is played in Avion.
        state<MatchConfig>().modeChoisi = board::Mode::Avion;
        grandTexte("game.part14text");
        break;
    case 17:
        montrer(grand, true);
        fermerTrou(3);
        montrer(sageG, true);
        montrer(knot, true);
        // The guided match is over: no side is to move any more.
        state<PartieState>().partieTerminee = true;
        if (auto achievements = state<MatchHooks>().achievements) achievements->deblocageTutoriel();
        grandTexte("game.part15text");
        break;
    case 18:
        montrer(animationFumee, false);
        // The index moves past the last step before the scene change, so another press falls to
        // the default case and does not load the scene again.
        ++indiceTexte;
        chargerScene(e, kSceneHistoire);
        break;
    default:
        break;
    }
}

} // namespace semailles::match
