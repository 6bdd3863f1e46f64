/*
 * Runs the shop screen: a carousel of cards turned by swipes, a purchase panel for the card in
 * front and a paged list of boards. currentPosition_ and page_ choose the item and the board that
 * the other methods read; both are wrapped before being stored, so they index the catalogue
 * directly. The progress rules decide on ownership and payment, while the methods here show the
 * verdict and redraw after a purchase or when update sees the balance change.
 */
#include "frontend/shop/gestion_magasin.h"

#include "frontend/shop/gestion_coins.h"
#include "frontend/shop/keyed_texts.h"
#include "frontend/shop/magasin_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/economy/shop_catalogue.h"
#include "progress/economy/shop_rules.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;
using progress::CardOpens;
using progress::kShopBoards;
using progress::kShopItems;
using progress::kShopPositions;
using progress::Verdict;

namespace {

constexpr float kCardSpacing = 240;
constexpr float kCardsY = -40;
constexpr float kSmallCard = 0.62f;
constexpr double kCardMove = 2;
constexpr Vec3 kFingerStart{260, 110, 0};
constexpr float kFingerStroke = 160; // how far one stroke of the hint travels to the left

// In C++ the remainder of a negative number is never positive, hence the second step: wrap(-1)
// gives kShopPositions - 1, so going back from the first card leads to the last.
int wrap(int position) {
    return (position % kShopPositions + kShopPositions) % kShopPositions;
}

std::string bold(int n) {
    return "<b>" + std::to_string(n) + "</b>";
}

void showObject(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

} // namespace

const progress::ShopItem& GestionMagasin::itemEnFace() const {
    return kShopItems[static_cast<std::size_t>(currentPosition_)];
}

const progress::ShopBoard& GestionMagasin::plateauAffiche() const {
    return kShopBoards[static_cast<std::size_t>(page_)];
}

bool GestionMagasin::listeOuverte() const {
    return panelListePlateaux && panelListePlateaux->activeSelf();
}

void GestionMagasin::start() {
    orAffiche_ = progress::Wallet(engine().settings()).gold();
    showKey(textBtnDebloquer, "game.shop.debloquer");
    if (textInfo) showKey(textInfo, itemEnFace().infoKey.data());
    placerCartes(0);
    marquerCartes();
    if (doigt) doigt->transform.position = kFingerStart;
    showObject(doigt, false);
    if (!engine().settings().hasKey(keys::animerDoigtMagasin)) startRoutine(doigtAnime());
}

void GestionMagasin::update() {
    if (coins) coins->afficherOr();
    // Gold won meanwhile (a video from the more-coins panel) may make the item on show payable.
    const int gold = progress::Wallet(engine().settings()).gold();
    // Comparing with orAffiche_ saves rebuilding the panels every frame. A closed panel is skipped
    // because opening it draws it afresh.
    if (gold != orAffiche_) {
        orAffiche_ = gold;
        if (panelAcheter && panelAcheter->activeSelf()) montrerArticle();
        if (listeOuverte()) PageChange(page_);
    }
    if (!listeOuverte()) lireToucher();
}

// Gives the swipe that ends with the current touches, or nothing. It leaves swipe_ unchanged, so
// choisirArticle can ask about a release and lireToucher still finds it afterwards.
std::optional<float> GestionMagasin::swipeTermine() const {
    return swipe_.ending(engine().input().touches(), engine().realNow());
}

void GestionMagasin::lireToucher() {
    const auto swipe = swipeTermine();
    swipe_.follow(engine().input().touches(), engine().realNow());
    // A panel over the carousel keeps it still: the item it speaks of must stay the current one.
    const bool panelOuvert = (panelAcheter && panelAcheter->activeSelf()) ||
                             (coins && coins->moreCoins.panel && coins->moreCoins.panel->activeSelf());
    // A negative swipe brings the next item, any other the previous one.
    if (swipe && !panelOuvert) avancerPerso(*swipe < 0);
}

void GestionMagasin::avancerPerso(bool isNext) {
    currentPosition_ = wrap(currentPosition_ + (isNext ? 1 : -1));
    showKey(textInfo, itemEnFace().infoKey.data());
    placerCartes(kCardMove);
}

// The current card large in the middle and on top, its neighbours small on either side; the others wait
// off the screen.
void GestionMagasin::placerCartes(double seconds) {
    for (int i = 0; i < kShopPositions; ++i) {
        GameObject* carte = cartes[static_cast<std::size_t>(i)];
        if (!carte) continue;
        // The signed distance from the front card, by the shorter way round: with the first card
        // in front, the last one has d = kShopPositions - 1, which becomes -1 and puts it at x =
        // -240.
        int d = wrap(i - currentPosition_);
        if (d > kShopPositions / 2) d -= kShopPositions;
        const float x = std::abs(d) <= 2 ? static_cast<float>(d) * kCardSpacing : (d < 0 ? -820.0f : 820.0f);
        const Vec3 at{x, kCardsY, 0};
        const float size = d == 0 ? 1 : kSmallCard;
        // Only the front card answers a press, which is why choisirArticle can go by itemEnFace.
        if (auto* button = carte->getComponent<Button>()) button->interactable = d == 0;
        if (d == 0 && carte->parent()) carte->setParent(*carte->parent());
        // The cards past the neighbours leave the screen, and the tree, once they are off it. A move
        // still under way gives way to this one.
        engine().tweens().killTarget(*carte);
        const bool shown = std::abs(d) <= 2;
        // Done before the test below, so that a card coming into view slides in from its waiting
        // place, while one that stays hidden is moved at once, unseen.
        if (shown) carte->setActive(true);
        if (seconds <= 0 || !carte->activeSelf()) {
            carte->transform.position = at;
            carte->transform.scale = {size, size, 1};
            carte->setActive(shown);
        } else {
            // A card on its way out stays visible during its slide and is hidden only at the end.
            engine().tweens().move(*carte, at, seconds).onComplete([carte, shown] {
                carte->setActive(shown);
            });
            engine().tweens().scale(*carte, {size, size, 1}, seconds);
        }
    }
}

// An item owned, or not for sale yet, says so on its card instead of its price.
void GestionMagasin::marquerCartes() {
    const auto& settings = engine().settings();
    for (int i = 0; i < kShopPositions; ++i) {
        GameObject* carte = cartes[static_cast<std::size_t>(i)];
        const auto& item = kShopItems[static_cast<std::size_t>(i)];
        if (!carte || item.opens != CardOpens::Purchase) continue;
        const Verdict etat = progress::verdict(item, settings);
        // Owned alone swaps the price for the label: an item the player cannot pay for yet keeps
        // its price on show.
        const bool sansPrix = etat == Verdict::Owned;
        showObject(carte->child(magasin::articlePrix(i)), !sansPrix);
        showObject(carte->child(magasin::articleOr(i)), !sansPrix);
        GameObject* etiquette = carte->child(magasin::articlePossede(i));
        showObject(etiquette, sansPrix);
        if (etiquette && sansPrix) showKey(etiquette->getComponent<KeyedText>(), "game.shop.possede");
    }
}

// While the board list is open, update no longer feeds swipe_, so the swipe test is left out then.
void GestionMagasin::choisirArticle() {
    // A finger that swipes across the card in front turns the carousel rather than choosing it.
    if (!listeOuverte() && swipeTermine()) return;
    switch (itemEnFace().opens) {
    case CardOpens::MoreGold:
        plusDOr();
        return;
    case CardOpens::BoardList:
        activerPanelListePlateaux();
        return;
    case CardOpens::Purchase:
        montrerArticle();
        return;
    }
}

// The purchase panel says what the rules say of the item in front; its button buys only what may be.
void GestionMagasin::montrerArticle() {
    const auto& item = itemEnFace();
    const Verdict etat = progress::verdict(item, engine().settings());
    showObject(panelAcheter, true);
    showKey(textTitreAchat, item.titleKey.data());
    if (textPrix) textPrix->text = bold(item.price);
    showKey(textMessageAchat, progress::messageKey(item, etat).data());
    // A player short of gold still gets the unlock text: pressing the button takes actionDebloquer
    // to the more-coins panel.
    const bool achetable = etat == Verdict::Buyable || etat == Verdict::ShortOfGold;
    showKey(textBtnDebloquer, achetable ? "game.shop.debloquer" : "game.map.verrouiller");
}

void GestionMagasin::actionDebloquer() {
    // The rules are asked again: the balance may have changed since the panel opened.
    switch (progress::buy(itemEnFace(), engine().settings())) {
    // Coming back from buy, Buyable means that the purchase went through, so the card is marked
    // again and the panel closes.
    case Verdict::Buyable:
        marquerCartes();
        cacherPanel();
        notifier("game.shop.articledebloque");
        break;
    case Verdict::ShortOfGold:
        plusDOr();
        break;
    case Verdict::Owned:
    case Verdict::Locked:
        montrerArticle();
        break;
    }
    if (coins) coins->afficherOr();
}

void GestionMagasin::afficherInfo() {
    afficherMessage(itemEnFace().infoKey.data());
}

void GestionMagasin::plusDOr() {
    if (coins) coins->afficherMoreCoins();
}

void GestionMagasin::actionPlateau() {
    const auto& board = plateauAffiche();
    auto& settings = engine().settings();
    // Using the board is tried first, and a purchase only when that fails. After a purchase the
    // list stays open and PageChange redraws the page, so the same button can then offer to use
    // the board.
    if (progress::use(board, settings)) {
        cacherPanelListePlateaux();
        notifier("game.shop.plateauremplace");
        return;
    }
    if (progress::buy(board, settings) != Verdict::Buyable) {
        plusDOr();
        return;
    }
    notifier("game.shop.articledebloque");
    PageChange(page_);
    if (coins) coins->afficherOr();
}

void GestionMagasin::cacherPanel() {
    showObject(panelAcheter, false);
}

void GestionMagasin::activerPanelListePlateaux() {
    showObject(panelListePlateaux, true);
    PageChange(0);
}

void GestionMagasin::PageChange(int page) {
    // Wrapped the same way as the carousel, so a caller may step past either end: -1 gives the
    // last page and kBoardPages the first.
    page_ = (page % progress::kBoardPages + progress::kBoardPages) % progress::kBoardPages;
    const auto& board = plateauAffiche();
    const auto& settings = engine().settings();
    const Verdict etat = progress::verdict(board, settings);
    showKey(textTitrePlateau, board.titleKey.data());
    if (apercuPlateau) apercuPlateau->sprite = "plateaux/" + std::string(board.name);
    if (textPrixPlateau) textPrixPlateau->text = bold(board.price);
    showKey(textEtatPlateau, progress::messageKey(etat).data());
    showObject(plateauEnUsage, settings.getString(keys::plateauSkin) == board.name);
    if (textPage) textPage->text = std::to_string(page_ + 1) + " / " + std::to_string(progress::kBoardPages);
    // The text has to agree with actionPlateau, which uses or buys with this one button.
    showKey(textBtnPlateau, etat == Verdict::Owned ? "game.shop.utiliserplateau" : "game.shop.debloquer");
}

void GestionMagasin::cacherPanelListePlateaux() {
    showObject(panelListePlateaux, false);
}

void GestionMagasin::afficherMessage(const char* key) {
    showKey(textBulle, key);
    // Without this stop the earlier timer would hide the new message: one asked for 4 s after
    // another would vanish after 1 s instead of 5.
    stopRoutine(bulleId_);
    bulleId_ = startRoutine(montrerPendant(bulle, 5));
}

void GestionMagasin::notifier(const char* key) {
    showKey(textNotification, key);
    stopRoutine(notificationId_);
    notificationId_ = startRoutine(montrerPendant(notification, 3));
}

Routine GestionMagasin::montrerPendant(GameObject* what, double secondsShown) {
    if (!what) co_return;
    what->setActive(true);
    co_await seconds(secondsShown);
    what->setActive(false);
}

// Seven strokes of 2 s each, from x = 260 to 100. The key that keeps start from showing the hint
// is written only after the last stroke, so a player who leaves within those 14 s gets it again.
Routine GestionMagasin::doigtAnime() {
    if (!doigt) co_return;
    doigt->setActive(true);
    for (int stroke = 0; stroke < 7; ++stroke) {
        doigt->transform.position = kFingerStart;
        engine().tweens().move(*doigt, {kFingerStart.x - kFingerStroke, kFingerStart.y, 0}, 2);
        co_await seconds(2);
    }
    doigt->transform.position = kFingerStart;
    doigt->setActive(false);
    engine().settings().setString(keys::animerDoigtMagasin, "ok");
}

} // namespace semailles::frontend
