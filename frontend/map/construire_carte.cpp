/*
 * Builds the zone map in two steps. construireCarte puts the managers on the map object and adds a
 * flag for each zone read from the resource; construirePanneauxCarte then adds the zone panel, the
 * attack options and the message panel under another root. The managers receive pointers to the
 * objects they change, and the buttons call the managers back. The second step looks up the
 * GestionAbonnement that the first one added, so the order of the two calls matters.
 */
#include "frontend/map/construire_carte.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/map/animation_carte.h"
#include "frontend/map/carte_state.h"
#include "frontend/map/gestion_abonnement.h"
#include "frontend/map/gestionnaire_attaque.h"
#include "frontend/map/gestionnaire_map.h"
#include "frontend/map/info_zone.h"
#include "frontend/map/map_names.h"
#include "frontend/map/zones.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

namespace {

constexpr float kLargeurCase = 100;
constexpr float kHauteurCase = 125;

Vec3 placeDuDrapeau(const ZoneDefinition& zone) {
    return {(static_cast<float>(zone.colonne) - 3.5f) * kLargeurCase,
            (static_cast<float>(zone.ligne) - 1.5f) * kHauteurCase - 10, 0};
}

// A picture that never takes clicks, so it can lie over a flag or a button without blocking it.
// Those built with visible false wait for a later setActive.
GameObject& decor(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at, Vec2 size,
                  bool visible) {
    auto& objet = picture(parent, name, sprite, at, size);
    objet.getComponent<Image>()->raycastTarget = false;
    objet.setActive(visible);
    return objet;
}

// A reader that is not set, a reader that returns nothing and a text that lireZones refuses all
// end the same way: an error in the log and an empty list. The map is then built without flags
// instead of stopping.
std::vector<ZoneDefinition> zonesDuJeu(Engine& engine) {
    const auto& ressource = engine.state<ZonesResource>();
    const auto texte = ressource.lire ? ressource.lire() : std::nullopt;
    auto zones = texte ? lireZones(*texte) : std::nullopt;
    if (!zones) {
        engine.log().error("the zones resource is missing or malformed: the map has no zones");
        return {};
    }
    return *zones;
}

GameObject& drapeau(GameObject& carte, const ZoneDefinition& zone, GestionnaireMap& gestionnaire) {
    const int n = zone.numero;
    // The parameter carte does not hide the carte in carte::drapeau, because a name before :: is
    // looked up only among namespaces and types.
    auto& flag = picture(carte, carte::drapeau(n),
                         zone.royaumeProprietaire == "Rouge" ? "map/flagrouge" : "map/flagbleu",
                         placeDuDrapeau(zone), {52, 62});
    // Read by the terminal, which lists the flag as this text; drawn clear on the map.
    auto& resume = label(flag, carte::resume(n), zone.nom, {0, 0, 0}, 10, {100, 64});
    resume.getComponent<Text>()->color = {0, 0, 0, 0};
    // Narrower than the 100 between flags, so that neighbouring names never run into each other.
    auto& nom = label(flag, carte::nom(n), zone.nom, {0, 48, 0}, 13, {92, 34});
    nom.getComponent<Text>()->color = kInk;
    decor(flag, carte::flamme(n), "map/flamme", {20, -22, 0}, {28, 34}, false);
    decor(flag, carte::effet(n), "map/sang", {0, 0, 0}, {80, 80}, false);
    decor(flag, carte::celebration(n), "map/celebration", {0, -4, 0}, {96, 96}, false);
    decor(flag, carte::notifVerte(n), "map/notifverte", {-22, -26, 0}, {26, 26}, false);
    // The click handler refers to the InfoZone on the same flag, so the two must stay together.
    auto& info = flag.addComponent<InfoZone>(zone, gestionnaire);
    flag.addComponent<Button>().onClickHandlers.addListener([&info] { info.afficherInfoZone(); });
    return flag;
}

} // namespace

GestionnaireMap& construireCarte(GameObject& carte) {
    auto& gestionnaire = carte.addComponent<GestionnaireMap>();
    // GestionAbonnement takes the map manager in its constructor, so the manager has to be added
    // first.
    auto& abonnements = carte.addComponent<GestionAbonnement>(gestionnaire);
    for (const auto& zone : zonesDuJeu(carte.engine())) {
        auto& flag = drapeau(carte, zone, gestionnaire);
        // Both lists are filled in the same pass, so an index means the same zone in each. The
        // green mark is found again by the name that drapeau() gave it.
        gestionnaire.listDrapeauS.push_back(flag.getComponent<InfoZone>());
        abonnements.listeNotifVerte.push_back(flag.child(carte::notifVerte(zone.numero)));
    }
    gestionnaire.blason =
        decor(carte, carte::Blason, "map/iconjoubleu", {-345, -352, 0}, {50, 56}, true).getComponent<Image>();
    gestionnaire.imageChargement =
        &decor(carte, carte::ImageChargement, "ui/loading", {0, 0, 0}, {90, 90}, false);
    // The bird keeps to the top edge, above the first row of flags.
    auto& oiseau = decor(carte, carte::Oiseau, "map/oiseau", {-380, -258, 0}, {54, 34}, true);
    // The bird's own position is the departure point, and this is the arrival at the same height.
    // It covers 760 pixels in 240 seconds, a little over 3 a second.
    oiseau.addComponent<AnimationCarte>(Vec3{380, -258, 0});
    return gestionnaire;
}

namespace {

// A line of text 600 wide. With no height given it takes 1.6 times the font size, so size 20 gives
// 32.
GameObject& ligne(GameObject& parent, const std::string& name, float y, float fontSize, float hauteur = 0) {
    auto& objet =
        label(parent, name, "", {0, y, 0}, fontSize, {600, hauteur > 0 ? hauteur : fontSize * 1.6f});
    objet.getComponent<Text>()->color = kInk;
    return objet;
}

// The result is used without a check by the callers that set a colour, so the object must carry a
// Text.
Text* texte(GameObject& objet) {
    return objet.getComponent<Text>();
}

void panneauZone(GameObject& root, GestionnaireMap& carte, GestionAbonnement& abonnements) {
    // This dark sheet and the panel are siblings under the root, so hiding one does not hide the
    // other; the manager holds a pointer to each.
    auto& blocage = root.createChild(carte::PanelDesactiverIz);
    blocage.transform.size = {1280, 720};
    blocage.addComponent<Image>().color = {0, 0, 0, 0.55f};
    carte.panelDesactiverIz = &blocage;

    auto& panel = picture(root, carte::PanelInfoZone, "ui/panel", {0, 0, 0}, {680, 500});
    carte.panelInfoZone = &panel;
    auto& t = carte.textes;
    t.nom = texte(ligne(panel, carte::TextNomZone, -200, 32));
    t.numero = texte(ligne(panel, carte::TextNumeroZone, -160, 20));
    t.victoireParEquipe = texte(ligne(panel, carte::TextVictoireParEquipe, -122, 22));
    decor(panel, "IconeRouge", "map/iconjourouge", {-170, -80, 0}, {34, 38}, true);
    auto& rouge = label(panel, carte::TextScoreRouge, "", {-100, -80, 0}, 26, {110, 40});
    texte(rouge)->color = kInk;
    t.scoreRouge = texte(rouge);
    decor(panel, "IconeBleu", "map/iconjoubleu", {60, -80, 0}, {34, 38}, true);
    auto& bleu = label(panel, carte::TextScoreBleu, "", {130, -80, 0}, 26, {110, 40});
    texte(bleu)->color = kInk;
    t.scoreBleu = texte(bleu);
    // The frame is 416 by 26 and the gauge 408 by 18 at the same centre, which leaves a border of
    // 4 all round.
    decor(panel, "CadreJaugeZone", "", {0, -34, 0}, {416, 26}, true).getComponent<Image>()->color = {
        0.36f, 0.22f, 0.1f, 1};
    auto& jauge = decor(panel, carte::JaugeZone, "", {0, -34, 0}, {408, 18}, true);
    t.jauge = jauge.getComponent<Image>();
    t.victoiresRequises = texte(ligne(panel, carte::TextVictoiresRequises, 8, 20, 44));
    t.difficulte = texte(ligne(panel, carte::TextDifficulte, 50, 22));
    // The caption starts empty and the manager keeps the button. Capturing the reference parameter
    // is sound after this function returns because it refers to the component itself, which must
    // outlive the panel.
    t.action = &button(panel, carte::BtnActionZone, "", {0, 105, 0}, {260, 62},
                       [&carte] { carte.lancerPartieZone(); });
    keyedButton(panel, carte::BtnAbonner, "game.map.sabonner", {-215, 195, 0}, {200, 54},
                [&carte, &abonnements] {
                    // The zone is read at the moment of the click, not when the panel is built,
                    // and without a displayed zone the click does nothing.
                    if (carte.infoZoneAfficher) abonnements.sabonner(carte.infoZoneAfficher->numeroZone);
                });
    keyedButton(panel, carte::BtnDesabonner, "game.map.desabonner", {0, 195, 0}, {200, 54},
                [&abonnements] { abonnements.sedesabonner(); });
    keyedButton(panel, carte::BtnFermerZone, "game.back", {215, 195, 0}, {200, 54},
                [&carte] { carte.cacherPanelInfoZone(); });
}

// One attack in the options: its button with the price and the bonus around it, all placed from x.
// The bonus is only displayed here, so it has to agree with what the attack really adds.
void optionAttaque(GameObject& panel, const char* name, const char* cle, int prix, int bonus, float x,
                   std::function<void()> lancer) {
    keyedButton(panel, name, cle, {x, -30, 0}, {200, 64}, std::move(lancer));
    decor(panel, std::string(name) + "Or", "ui/gold", {x - 60, 30, 0}, {30, 30}, true);
    auto& prixLabel = label(panel, std::string(name) + "Prix", "", {x + 14, 30, 0}, 20, {120, 30});
    prixLabel.getComponent<Text>()->color = kInk;
    // The number goes in the suffix because KeyedText sets the whole label again when the language
    // changes; written straight into the label, it would be lost. A price of 10 gives the suffix "
    // <b>10</b>".
    prixLabel.addComponent<KeyedText>("game.map.prixor", "", " <b>" + std::to_string(prix) + "</b>");
    auto& bonusLabel = label(panel, std::string(name) + "Bonus", "", {x, 66, 0}, 16, {200, 40});
    bonusLabel.getComponent<Text>()->color = kInk;
    bonusLabel.addComponent<KeyedText>("game.map.bonuszone", "", " <b>+" + std::to_string(bonus) + "</b>");
}

void optionsAttaque(GameObject& root, GestionnaireMap& carte, GestionnaireAttaque& attaque) {
    auto& options = root.createChild(carte::PanelAttaque);
    options.transform.size = {1280, 720};
    options.addComponent<Image>().color = {0, 0, 0, 0.35f};
    auto& panel = picture(options, "PanelAttaqueFond", "ui/panel", {0, 0, 0}, {760, 340});
    keyedLabel(panel, "TextChoixAttaque", "game.map.choixattaque", {0, -125, 0}, 28, {680, 44}, kInk);
    // Buttons 200 wide at -240, 0 and 240 leave 40 between them, and 40 to each edge of the 760
    // panel.
    optionAttaque(panel, carte::BtnFleche, "game.map.fleche", nbOrFleche, 1, -240,
                  [&attaque] { attaque.lancerAttaqueFleche(); });
    optionAttaque(panel, carte::BtnEclair, "game.map.eclair", nbOrEclair, 5, 0,
                  [&attaque] { attaque.lancerAttaqueEclair(); });
    optionAttaque(panel, carte::BtnMeteore, "game.map.meteore", nbOrMeteore, 10, 240,
                  [&attaque] { attaque.lancerAttaqueMeteore(); });
    keyedLabel(panel, "TextPointAttaque", "game.map.unpointattaque", {-90, 124, 0}, 16, {440, 44}, kInk);
    keyedButton(panel, carte::BtnFermerAttaque, "game.back", {250, 124, 0}, {180, 50},
                [&carte] { carte.cacherOptionsAttaque(); });
    // The manager gets the full-size sheet, not the inner picture, so hiding it takes the shade
    // and the options away together.
    carte.panelAttaque = &options;
}

void panneauMessage(GameObject& root, GestionnaireMap& carte) {
    auto& panel = picture(root, carte::PanelMessageCarte, "ui/panel", {170, GestionnaireMap::kMessageEnHaut, 0},
                          {700, 96});
    // The message lies over other parts of the screen, so its picture lets clicks through.
    panel.getComponent<Image>()->raycastTarget = false;
    auto& message = label(panel, carte::TextMessageCarte, "", {0, 0, 0}, 22, {640, 76});
    message.getComponent<Text>()->color = kInk;
    carte.textMessage = message.getComponent<Text>();
    carte.panelMessage = &panel;
}

} // namespace

GestionnaireAttaque& construirePanneauxCarte(GameObject& root, GestionnaireMap& carte) {
    auto& abonnements = *carte.gameObject().getComponent<GestionAbonnement>();
    auto& attaque = carte.gameObject().addComponent<GestionnaireAttaque>(carte, abonnements);
    panneauZone(root, carte, abonnements);
    optionsAttaque(root, carte, attaque);
    panneauMessage(root, carte);
    // This loop comes last because the three calls above set the four pointers it uses.
    for (GameObject* cache :
         {carte.panelDesactiverIz, carte.panelInfoZone, carte.panelAttaque, carte.panelMessage})
        cache->setActive(false);
    return attaque;
}

} // namespace semailles::frontend
