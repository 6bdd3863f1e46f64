/*
 * Unlocks the cards of the challenge menu from the stored settings and starts challenges. At start
 * each finished challenge opens the card after it; a click on play then either launches the match
 * or, if a purchase is missing, shows a notice. Notices and rules share the sage's panel through
 * afficherTexte.
 */
#include "frontend/challenges/gestionnaire_menu_challenge.h"

#include "frontend/challenges/challenge_keys.h"
#include "frontend/lang/keyed_text.h"
#include "match/kinds/challenges.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

namespace semailles::frontend {

namespace {

// An open challenge's picture.
constexpr platform::Color kVertOuvert{0x31 / 255.0f, 0xA5 / 255.0f, 0x45 / 255.0f, 1};

} // namespace

void GestionnaireMenuChallenge::start() {
    initBtnChallenge();
}

// Only opens cards and never closes one, so the scene has to build them closed. Running it again
// gives the same result.
void GestionnaireMenuChallenge::initBtnChallenge() {
    auto& settings = engine().settings();
    // Each finished challenge opens the next, whatever became of the others.
    for (int n = 1; n <= 5; ++n) {
        if (!settings.hasKey(match::challenge(n).termine)) continue;
        // Finishing n opens challenge n + 1, which is stored at (n + 1) - 2: finishing 3 opens
        // challenge 4 at index 2.
        const std::size_t suivant = static_cast<std::size_t>(n - 1);
        if (auto* picture = couleurChallenge[suivant]) {
            if (auto* image = picture->getComponent<platform::Image>()) image->color = kVertOuvert;
            if (auto* button = picture->getComponent<platform::Button>()) button->interactable = true;
        }
        if (auto* start = btnToActivateChallenge[suivant]) {
            start->setActive(true);
            if (auto* button = start->getComponent<platform::Button>()) button->interactable = true;
        }
        if (auto* info = btnInfoChallenge[suivant]) info->setActive(true);
        if (auto* verrou = verrouChallenge[suivant]) verrou->setActive(false);
    }
}

void GestionnaireMenuChallenge::lancerChallenge(int n) {
    const match::Challenge& c = match::challenge(n);
    // An empty paye means there is nothing to buy, so the settings are consulted only for
    // challenges that name a key.
    if (!c.paye.empty() && !engine().settings().hasKey(c.paye)) {
        afficherTexte(cleBloque(c.numero).c_str());
        return;
    }
    match::lancerChallenge(engine(), c.numero);
}

void GestionnaireMenuChallenge::afficherInfoChallenge(int n) {
    afficherTexte(cleRegles(match::challenge(n).numero).c_str());
}

void GestionnaireMenuChallenge::afficherTexte(const char* key) {
    if (texteSage) {
        texteSage->key = key;
        texteSage->apply();
    }
    if (panelFondSage) panelFondSage->setActive(true);
    if (panelTexteSage) panelTexteSage->setActive(true);
}

void GestionnaireMenuChallenge::cacherPanelText() {
    if (panelFondSage) panelFondSage->setActive(false);
    if (panelTexteSage) panelTexteSage->setActive(false);
}

} // namespace semailles::frontend
