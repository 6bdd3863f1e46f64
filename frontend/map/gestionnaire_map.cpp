/*
 * Runs the zone map from its opening to the choice of an action. start disables the flags and
 * launches assignationEquipe, which finds the player's team and then waits on majCarte; that one
 * sends pending victories, fetches the zones, applies each record to its flag and enables the
 * flags. While a zone panel is open only its own flag stays clickable, and closing it enables them
 * all again. Messages share one panel and one routine, whose end also hides the loading image.
 */
#include "frontend/map/gestionnaire_map.h"

#include "frontend/lang/lang.h"
#include "frontend/map/carte_state.h"
#include "frontend/map/info_zone.h"
#include "frontend/map/map_seams.h"
#include "frontend/map/royaumes.h"
#include "match/config/map_match.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/services/device.h"
#include "progress/files/score_profil.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <cstdio>

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;
using match::typeAttque;

namespace {

// What a won map match adds to the zone's score on top of the victories, by the attack used.
int bonusAttaque(typeAttque type) {
    // The bonus is a flat amount per score sent, not per victory; a value outside the three types
    // gets the arrow's 1.
    switch (type) {
    case typeAttque::Eclair:
        return 5;
    case typeAttque::Meteorite:
        return 10;
    case typeAttque::Fleche:
        break;
    }
    return 1;
}

// Bold tags for the panel's texts: 12 becomes "<b>12</b>".
std::string nombre(std::int64_t n) {
    return "<b>" + std::to_string(n) + "</b>";
}

} // namespace

online::BackendClient* GestionnaireMap::backend() const {
    return engine().state<MapServices>().backend.get();
}

void GestionnaireMap::start() {
    auto& e = engine();
    // Comes before the routine so that no flag can be pressed while the team and the zones are
    // still unknown.
    desactiverTousLesBtn();
    startRoutine(assignationEquipe());
    if (auto* client = backend()) {
        progress::UtilsSauvegarde sauvegarde(e.files(), e.log(), e.clock());
        progress::synchroniserScoreAvecBase(sauvegarde, e.settings(), *client);
    }
    if (auto salle = e.state<MapServices>().salle) salle->preparer();
}

// Asks for an update only while the loading image shows: due immediately then, never otherwise.
// The image's rotation is all that update does.
Micros GestionnaireMap::updateDue() const {
    return imageChargement && imageChargement->activeSelf() ? engine().realNow() : kNever;
}

void GestionnaireMap::update() {
    if (!imageChargement || !imageChargement->activeSelf()) return;
    // Scaled by the frame's duration, so the speed does not depend on the frame rate: a frame of
    // 0.02 s turns the image by 3 degrees.
    imageChargement->transform.rotation.z -= kVitesseChargement * engine().deltaTime();
}

void GestionnaireMap::montrerChargement(bool visible) {
    if (imageChargement) imageChargement->setActive(visible);
}

// The team is asked of the backend only while the settings hold none. A failure stores nothing, so
// the next opening asks again. On the paths that show a message, the loading image is left on and
// messageCarte hides it.
Routine GestionnaireMap::assignationEquipe() {
    auto& e = engine();
    auto& settings = e.settings();
    montrerChargement(true);
    if (!settings.hasKey(keys::blason)) {
        auto* client = backend();
        if (!client) {
            afficherMessageSurCarte("game.map.erreur.majimpossible");
            co_return;
        }
        Future<online::Answer<std::string>> reponse;
        client->getDernierProfil([reponse](online::Answer<std::string> a) { reponse.set(std::move(a)); });
        const auto equipe = co_await reponse;
        // An empty body ends without a message, so the loading image has to be hidden here. The
        // flags stay disabled.
        if (!equipe.ok() && equipe.error() == online::AnswerError::EmptyBody) {
            montrerChargement(false);
            co_return;
        }
        if (!equipe.ok()) {
            // No team, so no map: the flags stay disabled.
            afficherMessageSurCarte("game.map.erreur.majimpossible");
            co_return;
        }
        settings.setString(keys::blason, equipe.value());
    }
    const std::string blasonStocke = settings.getString(keys::blason);
    if (blason) blason->sprite = blasonStocke == "Rouge" ? "map/iconjourouge" : "map/iconjoubleu";
    // Must precede majCarte: envoyerScore sends this kingdom with the victories.
    e.state<CarteState>().etatBlason = std::string(royaumeDuBlason(blasonStocke));
    co_await majCarte();
}

// Returns the zone whose score was sent, without waiting for the answer, so that majCarte can show
// the attack's effect on that flag. Empty when nothing was sent.
std::optional<int> GestionnaireMap::envoyerScore() {
    auto& e = engine();
    auto& settings = e.settings();
    auto* client = backend();
    // Without a backend the victories wait for the next opening that has one.
    if (!settings.hasKey(keys::scoreMapZone) || !client) return std::nullopt;
    const auto type = e.state<match::MapMatch>().attaqueDuScore;
    jouerEffet(type);
    // Two victories with a last attack by meteorite are sent as 2 + 10 = 12. The settings keep the
    // bare 2, which the callback compares later.
    const int score = settings.getInt(keys::scoreMapZone);
    const int zone = settings.getInt(keys::numZoneEnCours);
    // The victories are forgotten once the backend has answered; a request that did not reach it, or that
    // it refused for want of a signed-in account, leaves them for the next opening.
    client->incScoreZone(e.state<CarteState>().etatBlason, zone, score + bonusAttaque(type),
                         [&settings, score, zone](online::Answer<std::string> answer) {
                             // Captures the settings and not the map, so an answer arriving after
                             // the map has closed touches no destroyed component. An empty body
                             // counts as answered and lets the victories be cleared.
                             if (!answer.ok() && (answer.error() == online::AnswerError::Transport ||
                                                  answer.error() == online::AnswerError::Refused))
                                 return;
                             // The settings may hold a newer result by now. If 2 victories were
                             // sent and 3 are stored when the answer comes, nothing is deleted and
                             // the 3 remain to be sent.
                             if (settings.getInt(keys::scoreMapZone) != score ||
                                 settings.getInt(keys::numZoneEnCours) != zone)
                                 return;
                             settings.deleteKey(keys::scoreMapZone);
                             settings.deleteKey(keys::numZoneEnCours);
                         });
    return zone;
}

// Sounds are optional, and the lightning vibrates even without them. The meteorite needs no
// vibration of its own here because shakerTousLesDrapeaux ends with one.
void GestionnaireMap::jouerEffet(typeAttque type) {
    auto sons = engine().state<match::MatchHooks>().sounds;
    switch (type) {
    case typeAttque::Fleche:
        if (sons) sons->play("1427");
        break;
    case typeAttque::Eclair:
        if (sons) sons->play("3083");
        vibrer();
        break;
    case typeAttque::Meteorite:
        shakerTousLesDrapeaux();
        break;
    }
}

Routine GestionnaireMap::majCarte() {
    auto& e = engine();
    // Sent before the zones are requested; the answer to the score is not awaited, so the records
    // received may not include it yet.
    const auto zoneDuScore = envoyerScore();
    const auto type = e.state<match::MapMatch>().attaqueDuScore;
    auto* client = backend();
    if (!client) {
        desactiverTousLesBtn();
        afficherMessageSurCarte("game.map.erreur.majimpossible");
        co_return;
    }
    Future<online::Answer<std::vector<online::ZoneRecord>>> reponse;
    client->getAllInfoZone([reponse](auto a) { reponse.set(std::move(a)); });
    const auto zones = co_await reponse;
    // As for the team, an empty body is silent: the loading image goes and the flags stay
    // disabled.
    if (!zones.ok() && zones.error() == online::AnswerError::EmptyBody) {
        montrerChargement(false);
        co_return;
    }
    if (!zones.ok()) {
        // Unreachable, or an answer that cannot be read: no zone can be launched.
        desactiverTousLesBtn();
        afficherMessageSurCarte("game.map.erreur.majimpossible");
        co_return;
    }
    // Records are paired with flags by position, not by zone number, so both lists must be in the
    // same order. A surplus on either side is ignored: 30 records for 32 flags leave the last two
    // as they were.
    const std::size_t n = std::min(zones->size(), listDrapeauS.size());
    for (std::size_t i = 0; i < n; ++i) {
        InfoZone& zone = *listDrapeauS[i];
        const bool effet = zoneDuScore && *zoneDuScore == zone.numeroZone;
        zone.majAttributs(zones.value()[i], effet ? std::optional(type) : std::nullopt);
    }
    // Locked zones are enabled too: their panel can be opened, and the lock is applied to its
    // action button.
    activerTousLesBtn();
    montrerChargement(false);
}

// Reads what majAttributs left in the zone and remembers the zone for lancerPartieZone. The panel
// pointers are used unchecked, so the builder must have set them.
void GestionnaireMap::afficherPanelZone(InfoZone& zone) {
    auto& e = engine();
    auto cle = [&e](std::string_view k) { return Lang::Get(e, k); };
    infoZoneAfficher = &zone;
    textes.nom->text = zone.nom;
    textes.numero->text = cle("game.map.zone") + std::to_string(zone.etat.profondeur);
    textes.victoireParEquipe->text = cle("game.map.victoireparequipe");
    textes.scoreRouge->text = nombre(zone.etat.scorerouge);
    textes.scoreBleu->text = nombre(zone.etat.scorebleu);
    textes.victoiresRequises->text = cle("game.map.nombrediffconquete") + nombre(zone.etat.nbvictoirerequise);
    textes.difficulte->text = cle("game.map.difficulte") + nombre(zone.niveauEnCours);
    // Clamped because the fill is a fraction of the gauge: a state of 1.3 fills it completely.
    textes.jauge->fillAmount = static_cast<float>(std::clamp(zone.etat.etatjauge, 0.0, 1.0));
    textes.jauge->color =
        zone.royaumeActuelle == "Rouge" ? Color{0.78f, 0.16f, 0.12f, 1} : Color{0.16f, 0.36f, 0.75f, 1};
    GameObject& bouton = *textes.action;
    bouton.getComponent<Button>()->interactable = !zone.verrouillee;
    // The label is found by name, the button's own name followed by "Text"; renaming one without
    // the other breaks the lookup.
    bouton.child(bouton.name() + "Text")->getComponent<Text>()->text =
        cle(zone.verrouillee ? "game.map.verrouiller" : zone.cleAction);
    bloquerTousLesBtnNonCliques(&zone.gameObject(), false);
    panelDesactiverIz->setActive(true);
    panelInfoZone->setActive(true);
}

// Does nothing when no panel is open, as cacherPanelInfoZone resets the pointer to null.
void GestionnaireMap::lancerPartieZone() {
    if (infoZoneAfficher) infoZoneAfficher->lancerPartie(*panelAttaque);
}

void GestionnaireMap::cacherOptionsAttaque() {
    panelAttaque->setActive(false);
}

void GestionnaireMap::cacherPanelInfoZone() {
    // The attack options are closed along with the panel, otherwise they would stay open with no
    // zone behind them.
    if (panelAttaque->activeSelf()) cacherOptionsAttaque();
    panelInfoZone->setActive(false);
    panelDesactiverIz->setActive(false);
    infoZoneAfficher = nullptr;
    activerTousLesBtn();
}

// With activer true every flag is enabled and `flag` has no effect. With false only `flag` stays
// clickable; null and false together would disable them all.
void GestionnaireMap::bloquerTousLesBtnNonCliques(const GameObject* flag, bool activer) {
    for (InfoZone* zone : listDrapeauS)
        zone->gameObject().getComponent<Button>()->interactable = activer || &zone->gameObject() == flag;
}

void GestionnaireMap::activerTousLesBtn() {
    bloquerTousLesBtnNonCliques(nullptr, true);
}

void GestionnaireMap::desactiverTousLesBtn() {
    for (InfoZone* zone : listDrapeauS)
        zone->gameObject().getComponent<Button>()->interactable = false;
}

void GestionnaireMap::shakerTousLesDrapeaux() {
    for (InfoZone* zone : listDrapeauS)
        engine().tweens().shakePosition(zone->gameObject(), 3, {3, 3, 0}, 10);
    vibrer();
}

void GestionnaireMap::vibrer() {
    if (auto vibration = engine().state<DeviceServices>().vibration) vibration->vibrate();
}

void GestionnaireMap::affichageInfoCarte(std::string message) {
    // Without this the previous message's timer would hide the new one: A shown at 0 s and B at 2
    // s would close B at 3 s, whereas B now stays until 5 s.
    stopRoutine(routineMessage_);
    routineMessage_ = startRoutine(messageCarte(std::move(message)));
}

void GestionnaireMap::afficherMessageSurCarte(std::string_view key) {
    affichageInfoCarte(Lang::Get(engine(), key));
}

// Takes the text by value so that the coroutine owns it, whatever the caller does with its own
// string.
Routine GestionnaireMap::messageCarte(std::string message) {
    textMessage->text = std::move(message);
    // At the top it would hide the name of a zone whose panel is open: below the panel then.
    const bool zoneOuverte = panelInfoZone && panelInfoZone->activeSelf();
    // Chosen once, when the message appears: opening or closing a panel afterwards does not move
    // it.
    panelMessage->transform.position.y = zoneOuverte ? kMessageSousLaZone : kMessageEnHaut;
    panelMessage->setActive(true);
    co_await seconds(kDureeMessage);
    panelMessage->setActive(false);
    // This ends the loading image for the failures in assignationEquipe and majCarte, which show a
    // message and return without hiding it. If another message replaces this one, its own routine
    // does it.
    montrerChargement(false);
}

} // namespace semailles::frontend
