/*
 * Keeps one flag in line with the backend's record of its zone. start assumes the home team holds
 * it until majAttributs applies a record, from which the sprite, lock, offered action, level,
 * effects and summary all follow. The map's panel reads those fields, and lancerPartie copies the
 * action, level and number into MapMatch for the attack. A setting per zone remembers whether its
 * capture has been celebrated.
 */
#include "frontend/map/info_zone.h"

#include "frontend/lang/lang.h"
#include "frontend/map/gestionnaire_map.h"
#include "frontend/map/map_names.h"
#include "match/config/map_match.h"
#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

#include <cmath>

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

constexpr double kDureeEffet = 5;
constexpr double kDureeCelebration = 5;
constexpr double kSeuilFlamme = 0.4;

// Any holder other than "Rouge", an empty one included, gets the blue flag.
const char* drapeauOuvert(std::string_view detenteur) {
    return detenteur == "Rouge" ? "map/flagrouge" : "map/flagbleu";
}

} // namespace

InfoZone::InfoZone(const ZoneDefinition& zone, GestionnaireMap& carte)
    : numeroZone(zone.numero), nom(zone.nom), royaumeProprietaire(zone.royaumeProprietaire),
      niveauDefense(zone.niveauDefense), niveauAttaque(zone.niveauAttaque), niveauReprise(zone.niveauReprise),
      carte_(carte) {}

std::string InfoZone::cleCelebration() const {
    return keys::zoneCelebration(nom, numeroZone);
}

void InfoZone::start() {
    // Would overwrite the holder a record has given, so start must run before the first
    // majAttributs.
    royaumeActuelle = royaumeProprietaire;
    auto& settings = engine().settings();
    // Written only when missing: resetting it at each opening would replay the celebration of a
    // zone that is still captured.
    if (!settings.hasKey(cleCelebration())) settings.setString(cleCelebration(), "false");
}

void InfoZone::afficherInfoZone() {
    carte_.afficherPanelZone(*this);
}

void InfoZone::majAttributs(const online::ZoneRecord& record, std::optional<match::typeAttque> effet) {
    auto& e = engine();
    etat = record;
    recu = true;
    royaumeActuelle = record.royaumeactuelle;

    auto* image = gameObject().getComponent<Image>();
    image->sprite = drapeauOuvert(royaumeActuelle);

    // Uses the holder just copied from the record. The player's team, the home team and the holder
    // together decide the action and which level goes with it.
    const auto offre = offreZone(e.settings().getString(keys::blason), royaumeProprietaire, royaumeActuelle,
                                 {niveauDefense, niveauAttaque, niveauReprise});
    cleAction = offre.cle;
    niveauEnCours = offre.niveau;

    verrouillee = !record.isactiver;
    // A locked zone shows its home team's locked flag, whoever holds it.
    if (verrouillee) image->sprite = royaumeProprietaire == "Rouge" ? "map/flagrougeG" : "map/flagbleuG";

    GameObject& flag = gameObject();
    // The meteorite has no picture on the flag: GestionnaireMap shows it by shaking all the flags.
    if (effet && *effet != match::typeAttque::Meteorite)
        if (auto* objet = flag.child(carte::effet(numeroZone))) {
            objet->getComponent<Image>()->sprite =
                *effet == match::typeAttque::Fleche ? "map/sang" : "map/eclair";
            montrerQuelquesSecondes(objet, kDureeEffet);
        }
    if (auto* flamme = flag.child(carte::flamme(numeroZone)))
        flamme->setActive(record.etatjauge <= kSeuilFlamme);

    auto& settings = e.settings();
    // Celebrates once per capture. A "Rouge" zone taken by the other team plays it and stores
    // "true", so later records stay quiet; once the zone is home again "false" is stored, and the
    // next capture plays it anew.
    if (royaumeActuelle != royaumeProprietaire) {
        if (settings.getString(cleCelebration()) == "false") {
            montrerQuelquesSecondes(flag.child(carte::celebration(numeroZone)), kDureeCelebration);
            settings.setString(cleCelebration(), "true");
        }
    } else {
        settings.setString(cleCelebration(), "false");
    }
    // Comes last because resume reads the holder, gauge and lock set above.
    if (auto* resumeLabel = flag.child(carte::resume(numeroZone)))
        resumeLabel->getComponent<Text>()->text = resume();
}

// Accepts null, so a flag without the child object simply shows nothing.
void InfoZone::montrerQuelquesSecondes(GameObject* objet, double secondes) {
    if (!objet) return;
    objet->setActive(true);
    auto& tweens = engine().tweens();
    tweens.punchScale(*objet, {0.4f, 0.4f, 0}, 1);
    startRoutine(cacherApres(*objet, secondes));
}

platform::Routine InfoZone::cacherApres(GameObject& objet, double secondes) {
    co_await platform::seconds(secondes);
    objet.setActive(false);
}

// Starts no match: it opens the attack options and fills MapMatch, which GestionnaireAttaque reads
// once a type is chosen.
void InfoZone::lancerPartie(GameObject& options) {
    auto& e = engine();
    options.setActive(true);
    auto& map = e.state<match::MapMatch>();
    map.action = actionDeCle(cleAction);
    if (auto achievements = e.state<match::MatchHooks>().achievements) achievements->letsconquerTheWorld();
    map.niveauDifficulte = niveauEnCours;
    map.numZone = numeroZone;
}

std::string InfoZone::resume() const {
    auto& e = engine();
    std::string texte =
        nom + " — " +
        Lang::Get(e, royaumeActuelle == "Rouge" ? "game.map.equiperouge" : "game.map.equipebleue");
    // Appended rather than " " + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    if (recu)
        texte.append(" ")
            .append(std::to_string(static_cast<int>(std::lround(etat.etatjauge * 100))))
            .append("%");
    if (verrouillee) texte.append(" — ").append(Lang::Get(e, "game.map.verrouiller"));
    return texte;
}

} // namespace semailles::frontend
