/*
 * Runs the shop from touch to stored purchase. Each frame update refreshes the gold label and,
 * unless the board list is open, reads swipes that turn the carousel. Touching the front card
 * leads to choisirArticle, which opens the coins panel, the board list or the purchase panel.
 * Opening the purchase panel works out the price and the sale conditions and keeps them in
 * members; actionDebloquer reads those members, so the panel must have been filled for the current
 * position first. Ownership lives in the settings, and cards and panels are redrawn from there.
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
#include "progress/settings_keys.h"
#include "progress/wallet.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;
using progress::kShopBoards;
using progress::kShopItems;
using progress::kShopPositions;

namespace {

constexpr float kCardSpacing = 240;
constexpr float kCardsY = -40;
constexpr float kSmallCard = 0.62f;
// Seconds a turn of the carousel takes; start passes 0 instead, which places the cards without a
// move.
constexpr double kCardMove = 2;
constexpr Vec3 kFingerStart{260, 110, 0};
constexpr float kFingerStroke = 160; // how far one stroke of the hint travels to the left

int wrap(int position) {
    // C++ keeps the sign in a remainder, so a step back from 0 gives -1. Adding the count and
    // taking the remainder again turns it into the last position: with 13 positions, -1 becomes
    // 12.
    return (position % kShopPositions + kShopPositions) % kShopPositions;
}

std::string bold(int n) {
    return "<b>" + std::to_string(n) + "</b>";
}

void showObject(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

} // namespace

// The presence of the key is the whole answer and its value is not read. That is why items can
// store "true" and boards their own name.
bool GestionMagasin::flag(std::string_view key) const {
    return engine().settings().hasKey(key);
}

// The position is settled before the cards are placed, since their places are measured from it.
// The finger hint plays at each opening until its key is stored, which happens when the hint has
// run to its end.
void GestionMagasin::start() {
    isBlocageArrierePlanActive = false;
    orAffiche_ = progress::Wallet(engine().settings()).gold();
    showKey(textBtnDebloquer, "game.shop.debloquer");
    currentPosition = wrap(positionDepart);
    if (textInfo) showKey(textInfo, kShopItems[static_cast<std::size_t>(currentPosition)].infoKey.data());
    placerCartes(0);
    marquerPossedes();
    if (doigt) doigt->transform.position = kFingerStart;
    showObject(doigt, false);
    if (!flag(keys::animerDoigtMagasin)) startRoutine(doigtAnime());
}

void GestionMagasin::update() {
    if (coins) coins->afficherOr();
    // Gold won meanwhile (a video from the more-coins panel) may make the item on show payable.
    const int gold = progress::Wallet(engine().settings()).gold();
    // orAffiche_ holds the balance the open panels were last worked out from. Redrawing on a
    // change alone avoids rebuilding their texts every frame, and PageChange is given the page
    // already on show so that the player stays on it.
    if (gold != orAffiche_) {
        orAffiche_ = gold;
        if (panelAcheter && panelAcheter->activeSelf()) montrerArticle();
        if (panelListePlateaux && panelListePlateaux->activeSelf()) PageChange(indicePositionPlateau);
    }
    // While the board list is open no touch reaches the carousel, not even the tracker.
    if (!isBlocageArrierePlanActive) lireToucher();
}

std::optional<float> GestionMagasin::swipeTermine() const {
    return swipe_.ending(engine().input().touches(), engine().realNow());
}

void GestionMagasin::lireToucher() {
    // Asked before follow takes in this frame's touches, because the answer depends on what the
    // tracker held from the frames before. The tracker is fed even when a panel is open; only the
    // turn is held back.
    const auto swipe = swipeTermine();
    swipe_.follow(engine().input().touches(), engine().realNow());
    // A panel over the carousel keeps it still: the item it speaks of must stay the current one.
    const bool panelOuvert = (panelAcheter && panelAcheter->activeSelf()) ||
                             (coins && coins->moreCoins.panel && coins->moreCoins.panel->activeSelf());
    // A negative distance brings the next item and a positive one the item before.
    if (swipe && !panelOuvert) avancerPerso(*swipe < 0);
}

void GestionMagasin::avancerPerso(bool isNext) {
    // Both ends join: a step past the last position lands on the first, and a step back from the
    // first on the last.
    currentPosition = wrap(currentPosition + (isNext ? 1 : -1));
    showKey(textInfo, kShopItems[static_cast<std::size_t>(currentPosition)].infoKey.data());
    placerCartes(kCardMove);
}

// The current card large in the middle and on top, its neighbours small on either side; the others wait
// off the screen.
void GestionMagasin::placerCartes(double seconds) {
    for (int i = 0; i < kShopPositions; ++i) {
        GameObject* carte = cartes[static_cast<std::size_t>(i)];
        if (!carte) continue;
        // The shortest signed way round from the current card. With 13 positions and position 0 in
        // front, card 12 first gives 12, which is more than 6, so it becomes -1 and stands just to
        // the left; card 2 stays at 2, on the right.
        int d = wrap(i - currentPosition);
        if (d > kShopPositions / 2) d -= kShopPositions;
        // Cards up to two steps away stand 240 apart, so a distance of -2 gives -480. Those
        // further off wait at 820 on their own side, ready to slide in from there.
        const float x = std::abs(d) <= 2 ? static_cast<float>(d) * kCardSpacing : (d < 0 ? -820.0f : 820.0f);
        const Vec3 at{x, kCardsY, 0};
        const float size = d == 0 ? 1 : kSmallCard;
        if (auto* button = carte->getComponent<Button>()) button->interactable = d == 0;
        // The parent stays the same; the call is made for the order among its children, which puts
        // the current card on top.
        if (d == 0 && carte->parent()) carte->setParent(*carte->parent());
        // The cards past the neighbours leave the screen, and the tree, once they are off it. A move
        // still under way gives way to this one.
        engine().tweens().killTarget(*carte);
        const bool shown = std::abs(d) <= 2;
        // Activated before the test below, so that a card coming into view slides in from its
        // waiting place instead of appearing at its goal.
        if (shown) carte->setActive(true);
        // A card hidden before and after the turn jumps straight to its place. This matters for
        // one that changes sides: at a distance of -6 among 13 it goes to 6 on the next step, and
        // would otherwise cross the whole screen. A card leaving, from -2 to -3, is still active
        // here and slides out before it is hidden.
        if (seconds <= 0 || !carte->activeSelf()) {
            carte->transform.position = at;
            carte->transform.scale = {size, size, 1};
            carte->setActive(shown);
        } else {
            engine().tweens().move(*carte, at, seconds).onComplete([carte, shown] {
                carte->setActive(shown);
            });
            engine().tweens().scale(*carte, {size, size, 1}, seconds);
        }
    }
}

// An item bought shows so on its card instead of its price.
void GestionMagasin::marquerPossedes() {
    for (int i = 0; i < kShopPositions; ++i) {
        GameObject* carte = cartes[static_cast<std::size_t>(i)];
        const auto& item = kShopItems[static_cast<std::size_t>(i)];
        // An item without a flag has no stored ownership to show, so its card stays as it was
        // built.
        if (!carte || item.flag.empty()) continue;
        const bool possede = flag(item.flag);
        showObject(carte->child(magasin::articlePrix(i)), !possede);
        showObject(carte->child(magasin::articleOr(i)), !possede);
        showObject(carte->child(magasin::articlePossede(i)), possede);
    }
}

void GestionMagasin::choisirArticle() {
    // A finger that swipes across the card in front turns the carousel rather than choosing it.
    if (!isBlocageArrierePlanActive && swipeTermine()) return;
    // Coins and boards have panels of their own; the other positions share the purchase panel.
    switch (currentPosition) {
    case progress::kPositionPieces:
        if (coins) coins->afficherMoreCoins();
        return;
    case progress::kPositionMotifs:
        activerPanelListePlateaux();
        return;
    default:
        break;
    }
    montrerArticle();
}

// The numbered cases are positions in kShopItems, so reordering that table means changing them
// here and in actionDebloquer. The checks for positions 1, 2 and 4 also store the answers that
// actionDebloquer relies on.
void GestionMagasin::montrerArticle() {
    afficherPanelAcheter(kShopItems[static_cast<std::size_t>(currentPosition)].price);
    // The item's own check speaks last: a lock says more than a balance.
    switch (currentPosition) {
    case 1:
        jePeuxJouerAvecUnAmiDajaPaye();
        break;
    case 2:
        is3eFinalActivable();
        break;
    case 3:
        chatDebloque();
        break;
    case 4:
        isBossFinalActivable();
        break;
    case 7:
        alerteVerteDebloque();
        break;
    default:
        break;
    }
}

void GestionMagasin::montrerDejaPaye() {
    showKey(textMessageAchat, "game.shop.dejapaye");
    showKey(textBtnDebloquer, "game.map.verrouiller");
}

void GestionMagasin::afficherPanelAcheter(int nbOApayer) {
    const auto& item = kShopItems[static_cast<std::size_t>(currentPosition)];
    showObject(panelAcheter, true);
    // The title's key is built from the position: position 3 asks for "game.shop.titre3". Each
    // position that opens this panel therefore needs its own text.
    showKey(textTitreAchat, ("game.shop.titre" + std::to_string(currentPosition)).c_str());
    if (textPrix) textPrix->text = bold(nbOApayer);
    if (!item.flag.empty() && flag(item.flag)) {
        montrerDejaPaye();
        return;
    }
    montantApayer = nbOApayer;
    showKey(textBtnDebloquer, "game.shop.debloquer");
    // A balance equal to the price is enough here, while a board must leave one gold over. The
    // result is kept for the button, and update works it out again when the gold changes.
    isArticlePayable = progress::Wallet(engine().settings()).gold() >= nbOApayer;
    showKey(textMessageAchat, isArticlePayable ? "game.shop.montantok" : "game.shop.montantnok");
}

void GestionMagasin::jePeuxJouerAvecUnAmiDajaPaye() {
    jepeuxjoueravecamipayable = !flag(keys::JepeuxJouerAvecUnAmi);
    if (!jepeuxjoueravecamipayable) montrerDejaPaye();
}

void GestionMagasin::is3eFinalActivable() {
    is3eBossFinalActivale =
        bossAchetable(keys::boss3ePaye, keys::isTroisiemeDefiActive, "game.shop.marchandbosslock");
}

void GestionMagasin::isBossFinalActivable() {
    isBossFinalActivale =
        bossAchetable(keys::boss4ePaye, keys::isQuatriemeDefiActive, "game.shop.bigbosslock");
}

// A boss is for sale once the boss before it is beaten, and only once.
bool GestionMagasin::bossAchetable(std::string_view paye, std::string_view etapeAtteinte,
                                   const char* verrou) {
    // Ownership is tested before the lock, so a boss already bought reads as paid whatever the
    // stage key says.
    if (flag(paye)) {
        montrerDejaPaye();
        return false;
    }
    // Returning true leaves the message and the button as afficherPanelAcheter set them, so the
    // player still reads whether the gold suffices.
    if (flag(etapeAtteinte)) return true;
    showKey(textMessageAchat, verrou);
    showKey(textBtnDebloquer, "game.map.verrouiller");
    return false;
}

// Changes the texts alone. For this position actionDebloquer looks at the item's flag itself and
// needs no stored answer.
void GestionMagasin::chatDebloque() {
    if (flag(keys::chatPaye)) montrerDejaPaye();
}

void GestionMagasin::alerteVerteDebloque() {
    if (flag(keys::alerteVertePaye)) montrerDejaPaye();
}

void GestionMagasin::acheter(std::string_view itemFlag) {
    // The balance is asked again: it may have changed since the panel opened.
    if (!progress::Wallet(engine().settings()).pay(montantApayer)) {
        if (coins) coins->afficherMoreCoins();
        return;
    }
    // Written only after the payment went through, so a refused payment unlocks nothing. The cards
    // are marked next because marquerPossedes reads this flag back.
    engine().settings().setString(itemFlag, "true");
    marquerPossedes();
    cacherPanel();
    notifier("game.shop.articledebloque");
}

// Acts on the item at the current position, using the answers stored when the panel was filled. An
// item that can be sold but not yet paid for leads to the more-coins panel.
void GestionMagasin::actionDebloquer() {
    const auto& item = kShopItems[static_cast<std::size_t>(currentPosition)];
    auto plusDOr = [this] {
        if (coins) coins->afficherMoreCoins();
    };
    switch (currentPosition) {
    case 0:
    case 7:
        if (!isArticlePayable)
            plusDOr();
        else if (!flag(item.flag))
            acheter(item.flag);
        break;
    case 1:
        if (!isArticlePayable)
            plusDOr();
        else if (jepeuxjoueravecamipayable)
            acheter(item.flag);
        break;
    case 2:
    case 4: {
        // When the boss is locked or already bought, neither branch below runs and the button
        // changes nothing.
        const bool pret = currentPosition == 2 ? is3eBossFinalActivale : isBossFinalActivale;
        if (pret && isArticlePayable)
            acheter(item.flag);
        else if (pret)
            plusDOr();
        break;
    }
    case progress::kPositionPieces:
        plusDOr();
        break;
    case progress::kPositionMotifs:
        debloquerPlateau();
        break;
    default:
        if (flag(item.flag))
            montrerDejaPaye();
        else if (!isArticlePayable)
            plusDOr();
        else
            acheter(item.flag);
        break;
    }
    if (coins) coins->afficherOr();
}

void GestionMagasin::debloquerPlateau() {
    const auto& board = kShopBoards[static_cast<std::size_t>(indicePositionPlateau)];
    auto& settings = engine().settings();
    // The comparison is strict: with a price of 100, a balance of 100 is refused and 101 is
    // accepted, leaving 1.
    isPlateauPayable = progress::Wallet(settings).gold() - board.price > 0;
    // Tested before the price, so putting an owned board back into use costs nothing and works
    // with an empty purse.
    if (flag(board.name)) {
        utiliserPlateau(indicePositionPlateau);
        notifier("game.shop.plateauremplace");
        return;
    }
    // A board leaves at least one gold in the purse.
    if (!isPlateauPayable || !progress::Wallet(settings).spendGold(board.price)) {
        if (coins) coins->afficherMoreCoins();
        return;
    }
    // The first entry records ownership under the board's own name; the next two put it into use
    // at once.
    settings.setString(board.name, board.name);
    settings.setString(keys::plateauSkin, board.name);
    settings.setString(keys::couleurNbPion, board.couleur);
    cacherPanel();
    notifier("game.shop.articledebloque");
    isPlateauDejaActive = true;
    showKey(textBtnPlateau, "game.shop.utiliserplateau");
    // The list stays open after a purchase, so its page is redrawn from the new settings and
    // balance. Choosing a board already owned closes the list instead.
    PageChange(indicePositionPlateau);
}

void GestionMagasin::utiliserPlateau(int page) {
    const auto& board = kShopBoards[static_cast<std::size_t>(page)];
    // Skin and colour are stored together, so that both come from the same board.
    engine().settings().setString(keys::plateauSkin, board.name);
    engine().settings().setString(keys::couleurNbPion, board.couleur);
    cacherPanelListePlateaux();
}

void GestionMagasin::cacherPanel() {
    showObject(panelAcheter, false);
}

void GestionMagasin::activerPanelListePlateaux() {
    showObject(panelListePlateaux, true);
    // Stops update from reading swipes behind the list. cacherPanelListePlateaux has to lower it
    // again, or the carousel would stay still.
    isBlocageArrierePlanActive = true;
    PageChange(0);
}

void GestionMagasin::PageChange(int page) {
    // Pages go round like the carousel: with 5 pages, -1 becomes 4 and 5 becomes 0. The pager may
    // thus pass the current page plus or minus one without a check.
    indicePositionPlateau = (page % progress::kBoardPages + progress::kBoardPages) % progress::kBoardPages;
    const auto& board = kShopBoards[static_cast<std::size_t>(indicePositionPlateau)];
    auto& settings = engine().settings();
    prixPlateau = board.price;
    isPlateauDejaActive = flag(board.name);
    isPlateauPayable = progress::Wallet(settings).gold() - board.price > 0;
    showKey(textTitrePlateau, board.titleKey.data());
    if (apercuPlateau) apercuPlateau->sprite = "plateaux/" + std::string(board.name);
    if (textPrixPlateau) textPrixPlateau->text = bold(board.price);
    // Ownership comes first, so an owned board never shows a message about the balance.
    showKey(textEtatPlateau, isPlateauDejaActive ? "game.shop.dejapaye"
                             : isPlateauPayable  ? "game.shop.montantok"
                                                 : "game.shop.montantnok");
    showObject(plateauEnUsage, settings.getString(keys::plateauSkin) == board.name);
    if (textPage)
        textPage->text =
            std::to_string(indicePositionPlateau + 1) + " / " + std::to_string(progress::kBoardPages);
    showKey(textBtnPlateau, isPlateauDejaActive ? "game.shop.utiliserplateau" : "game.shop.debloquer");
}

void GestionMagasin::cacherPanelListePlateaux() {
    showObject(panelListePlateaux, false);
    isBlocageArrierePlanActive = false;
}

void GestionMagasin::afficherMessage(const char* key) {
    showKey(textBulle, key);
    // The timer of an earlier message is stopped first. Otherwise a message shown 4 seconds after
    // another would vanish after 1 second instead of 5. notifier does the same with its 3 seconds.
    stopRoutine(bulleId_);
    bulleId_ = startRoutine(montrerPendant(bulle, 5));
}

void GestionMagasin::notifier(const char* key) {
    showKey(textNotification, key);
    stopRoutine(notificationId_);
    notificationId_ = startRoutine(montrerPendant(notification, 3));
}

// Stopped halfway, this leaves the object visible; the routine that replaces it takes over and
// hides it at its own end.
Routine GestionMagasin::montrerPendant(GameObject* what, double secondsShown) {
    if (!what) co_return;
    what->setActive(true);
    co_await seconds(secondsShown);
    what->setActive(false);
}

// Seven strokes of 2 seconds each, from x 260 to x 100, last 14 seconds. The key is stored after
// the last one, so a hint cut short by leaving the shop plays again next time.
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
