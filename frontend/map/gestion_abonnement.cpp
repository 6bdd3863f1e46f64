/*
 * Keeps the zone alert markers and the backend's list of subscribers in step, and tells the player
 * when that fails. Each request takes the same path: remplir turns a Future into the client's
 * callback, the coroutine waits on that Future, and the error decides between a message and
 * silence. The push id in the settings identifies the subscriber, and zoneNotification holds the
 * last zone asked for, which decides the marker to show or hide. The attack alert is apart: it is
 * static and reads everything from the engine.
 */
#include "frontend/map/gestion_abonnement.h"

#include "frontend/lang/lang.h"
#include "frontend/map/gestionnaire_attaque.h"
#include "frontend/map/gestionnaire_map.h"
#include "frontend/map/map_seams.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

template <class T> using Reponse = Future<online::Answer<T>>;

// The callback holds its own copy of the Future, so setting that copy has to wake the coroutine
// waiting on the caller's one.
template <class T> auto remplir(Reponse<T> reponse) {
    return [reponse](online::Answer<T> a) { reponse.set(std::move(a)); };
}

// Defined by exclusion: an answer that cannot be read counts as a transport failure too, as would
// an error value added later.
bool transport(const online::AnswerError erreur) {
    return erreur != online::AnswerError::EmptyBody && erreur != online::AnswerError::Refused;
}

// The subscriptions are the account's: without one the backend refuses them.
bool sansCompte(const online::AnswerError erreur) { return erreur == online::AnswerError::Refused; }

} // namespace

void GestionAbonnement::start() {
    startRoutine(chargerAbonnements());
}

// Numbers come from the backend or the settings, so a number without a marker is ignored. With 32
// markers, 0 to 31 pass while -1 and 32 do nothing.
void GestionAbonnement::montrer(std::int64_t numero, bool visible) {
    if (numero < 0 || numero >= static_cast<std::int64_t>(listeNotifVerte.size())) return;
    listeNotifVerte[static_cast<std::size_t>(numero)]->setActive(visible);
}

void GestionAbonnement::desactivateAll() {
    for (GameObject* marqueur : listeNotifVerte)
        marqueur->setActive(false);
}

// Only switches markers on. Without a push id or a backend it ends silently, and so it does on a
// refusal or an empty body, since the player has asked for nothing yet.
Routine GestionAbonnement::chargerAbonnements() {
    const std::string id = engine().settings().getString(keys::idOneSignalJoueur);
    auto* client = carte_.backend();
    if (id.empty() || !client) co_return;
    Reponse<std::vector<std::int64_t>> reponse;
    client->getAllZonesSuscribed(id, remplir(reponse));
    const auto zones = co_await reponse;
    if (!zones.ok()) {
        if (transport(zones.error())) carte_.afficherMessageSurCarte("game.map.erreur.majimpossible");
        co_return;
    }
    for (std::int64_t numero : zones.value())
        montrer(numero, true);
}

void GestionAbonnement::sabonner(int numero) {
    auto& settings = engine().settings();
    // Without a push id nobody could be alerted: the subscription is removed instead, which asks nothing
    // of the backend either; the player is told why nothing happens.
    if (settings.getString(keys::idOneSignalJoueur).empty()) {
        carte_.afficherMessageSurCarte("game.map.alertesanspush");
        return sedesabonner();
    }
    // The presence of alerteVertePaye is what selects all the zones; its value is not read.
    startRoutine(abonner(numero, settings.hasKey(keys::alerteVertePaye)));
}

Routine GestionAbonnement::abonner(int numero, bool toutesLesZones) {
    auto& settings = engine().settings();
    auto* client = carte_.backend();
    if (!client) {
        carte_.afficherMessageSurCarte("game.map.erreur.majimpossible");
        co_return;
    }
    // Stored before the request and read again after the answer: if zone 7 is asked for while zone
    // 3 is pending, both successful answers mark zone 7.
    settings.setInt(keys::zoneNotification, numero);
    const std::string id = settings.getString(keys::idOneSignalJoueur);
    const std::string equipe = settings.getString(keys::blason);
    Reponse<std::string> reponse;
    if (toutesLesZones)
        client->sabonnerAllZones(numero, id, equipe, remplir(reponse));
    else
        client->sabonner(numero, id, equipe, remplir(reponse));
    const auto corps = co_await reponse;
    // An empty body matches neither test below, so it ends here without a message.
    if (!corps.ok()) {
        if (transport(corps.error())) carte_.afficherMessageSurCarte("game.map.erreur.majimpossible");
        if (sansCompte(corps.error())) carte_.afficherMessageSurCarte("game.map.alertesanscompte");
        co_return;
    }
    carte_.afficherMessageSurCarte("game.map.alerte");
    // Until the map is opened again only the zone just asked for is marked.
    desactivateAll();
    montrer(settings.getInt(keys::zoneNotification), true);
}

void GestionAbonnement::sedesabonner() {
    if (engine().settings().getString(keys::idOneSignalJoueur).empty()) return;
    startRoutine(desabonner());
}

Routine GestionAbonnement::desabonner() {
    auto& settings = engine().settings();
    auto* client = carte_.backend();
    if (!client) {
        carte_.afficherMessageSurCarte("game.map.erreur.majimpossible");
        co_return;
    }
    Reponse<std::string> reponse;
    // The request carries the push id and no zone; the marker to hide is found through the stored
    // zone.
    client->retirerabonnement(settings.getString(keys::idOneSignalJoueur), remplir(reponse));
    const auto corps = co_await reponse;
    if (!corps.ok()) {
        if (transport(corps.error())) carte_.afficherMessageSurCarte("game.map.erreur.majimpossible");
        if (sansCompte(corps.error())) carte_.afficherMessageSurCarte("game.map.alertesanscompte");
        co_return;
    }
    montrer(settings.getInt(keys::zoneNotification), false);
}

// The attack loads the match scene at once: the alert outlives the map, on the engine's own routines.
void GestionAbonnement::lireAbonnementParZone(int numeroZone) {
    engine().routines().start(alerte(engine(), numeroZone), nullptr);
}

// Static, with the engine passed in, because the component may be destroyed during the wait.
// Nothing here may use a member.
Routine GestionAbonnement::alerte(Engine& e, int numeroZone) {
    // A copy of the pointer, which keeps the client alive across the wait.
    const auto client = e.state<MapServices>().backend;
    if (!client) co_return;
    const std::string pseudo = e.settings().getString(keys::pseudoJoueurFromGoogle);
    AlerteAttaque alerte;
    alerte.numZone = numeroZone;
    // Built from the raw pseudo, as the room's own name is, so that both match. Zone 12 and "Awa"
    // give "12Awa"; with an empty pseudo the room is "12", and only the displayed attacker falls
    // back to the translated name.
    alerte.nomRoom = nomSalleAttaque(numeroZone, pseudo);
    alerte.pseudoAttaquant = pseudo;
    alerte.attaquant = pseudo.empty() ? Lang::Get(e, "game.player1") : pseudo;
    Reponse<std::vector<std::string>> reponse;
    client->getAbonnesByZone(numeroZone, e.settings().getString(keys::blason), remplir(reponse));
    const auto ids = co_await reponse;
    if (!ids.ok()) {
        // The maps are looked up after the wait: if the match scene has replaced the map, the loop
        // finds none and no message is shown.
        if (transport(ids.error()))
            for (GestionnaireMap* carte : e.findComponents<GestionnaireMap>())
                carte->afficherMessageSurCarte("game.map.erreur.majimpossible");
        co_return;
    }
    alerte.destinataires = ids.value();
    if (auto envoi = e.state<MapServices>().alertes) envoi->envoyerAlerteAttaque(alerte);
}

} // namespace semailles::frontend
