/*
 * Registers a builder that assembles the shop screen in code: components first, then the widgets,
 * whose pointers are stored back into those components. Input runs the other way, from button
 * handlers into GestionMagasin, GestionCoins, Pub or AdsAllScene. The handlers hold references and
 * the components hold raw pointers, so both sides rely on the objects keeping their addresses
 * while the scene lives. Texts given here are starting values for labels whose pointers are handed
 * over.
 */
#include "frontend/shop/magasin_scene.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/shop/ads_all_scene.h"
#include "frontend/shop/gestion_coins.h"
#include "frontend/shop/gestion_magasin.h"
#include "frontend/shop/magasin_names.h"
#include "frontend/shop/pub.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/economy/shop_catalogue.h"

#include <array>

namespace semailles::frontend {

using namespace platform;
namespace m = magasin;

namespace {

KeyedText* keyed(GameObject& object) {
    return object.getComponent<KeyedText>();
}
// Finds a button's label by name: a button "X" must have a child "XText", the name keyedButton is
// relied on to give. The result is dereferenced at once, so call this only on buttons built that
// way.
KeyedText* caption(GameObject& button) {
    return button.child(button.name() + "Text")->getComponent<KeyedText>();
}
Text* text(GameObject& object) {
    return object.getComponent<Text>();
}

// Makes a picture clickable, with no caption, for both the carousel and the board pager. The
// handler is moved into the listener list, so it must own or safely reference all it uses.
GameObject& arrow(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                  std::function<void()> onClick) {
    auto& object = picture(parent, name, sprite, at, {70, 90});
    object.addComponent<Button>().onClickHandlers.addListener(std::move(onClick));
    return object;
}

// Builds one card per catalogue position, with index i shared by kShopItems, the object names and
// shop.cartes. All the cards are created at the same point, so their arrangement in the carousel
// is not decided here.
void buildCards(GameObject& root, GestionMagasin& shop) {
    auto& carrousel = root.createChild("Carrousel");
    for (int i = 0; i < progress::kShopPositions; ++i) {
        const progress::ShopItem& item = progress::kShopItems[static_cast<std::size_t>(i)];
        auto& card = picture(carrousel, m::article(i), "ui/panel", {0, 0, 0}, {250, 310});
        keyedLabel(card, m::article(i) + "Titre", std::string(item.titleKey), {0, -110, 0}, 26, {220, 70}, kInk);
        // The card that opens the board list gets a 2:1 picture, 200 by 100, while the others get
        // a 120 by 120 square.
        const bool wide = item.opens == progress::CardOpens::BoardList;
        // The picture takes no touches, which leaves them to the button on the card itself.
        picture(card, m::article(i) + "Image", std::string(item.picture), {0, 10, 0},
                wide ? Vec2{200, 100} : Vec2{120, 120})
            .getComponent<Image>()
            ->raycastTarget = false;
        // Price, gold icon and owned label exist only on purchase cards, so code looking them up
        // by name must expect nothing on the others. The owned label shares the price's height,
        // 115, and therefore starts hidden. A price of 500 would be written as "<b>500</b>".
        if (item.opens == progress::CardOpens::Purchase) {
            auto& row = label(card, m::articlePrix(i), "<b>" + std::to_string(item.price) + "</b>", {14, 115, 0},
                              28, {150, 44});
            text(row)->color = kInk;
            picture(card, m::articleOr(i), "ui/gold", {-62, 115, 0}, {36, 36})
                .getComponent<Image>()
                ->raycastTarget = false;
            keyedLabel(card, m::articlePossede(i), "game.shop.possede", {0, 115, 0}, 26, {220, 44}, kInk)
                .setActive(false);
        }
        // The handler passes no index: whichever card is touched, the shop works from its own
        // current position rather than from i.
        card.addComponent<Button>().onClickHandlers.addListener([&shop] { shop.choisirArticle(); });
        shop.cartes[static_cast<std::size_t>(i)] = &card;
    }
}

// Fills the shop's purchase-panel pointers. The unlock button's caption is kept as well, because
// its wording can change with the item, while the close and info buttons keep fixed texts and need
// no pointer.
void buildPurchasePanel(GameObject& root, GestionMagasin& shop) {
    auto& panel = modalPanel(root, m::PanelAcheter, {720, 440});
    shop.panelAcheter = &panel;
    shop.textTitreAchat =
        keyed(keyedLabel(panel, m::TextTitreAchat, "game.shop.titre0", {0, -160, 0}, 34, {600, 56}, kInk));
    picture(panel, "IconeOrAchat", "ui/gold", {-60, -85, 0}, {48, 48});
    auto& prix = label(panel, m::TextPrixAchat, "", {30, -85, 0}, 36, {160, 56});
    text(prix)->color = kInk;
    shop.textPrix = text(prix);
    shop.textMessageAchat = keyed(
        keyedLabel(panel, m::TextMessageAchat, "game.shop.montantok", {0, 10, 0}, 26, {640, 100}, kInk));
    shop.textBtnDebloquer = caption(keyedButton(panel, m::BtnDebloquer, "game.shop.debloquer", {-160, 140, 0},
                                                {280, 66}, [&shop] { shop.actionDebloquer(); }));
    keyedButton(panel, m::BtnFermerAchat, "game.shop.fermer", {160, 140, 0}, {280, 66},
                [&shop] { shop.cacherPanel(); });
    keyedButton(panel, m::BtnInfoAchat, "game.shop.info", {250, -160, 0}, {130, 52}, [&shop] { shop.afficherInfo(); });
}

// Fills the shop's board-list pointers. A single set of widgets serves all the boards: the arrows
// change the page and the shop rewrites the title, preview, price and state in place.
void buildBoardList(GameObject& root, GestionMagasin& shop) {
    auto& panel = modalPanel(root, m::PanelListePlateaux, {1040, 640});
    shop.panelListePlateaux = &panel;
    shop.textTitrePlateau =
        keyed(keyedLabel(panel, m::TextTitrePlateau, "game.shop.prov0", {0, -265, 0}, 36, {700, 56}, kInk));
    auto& apercu = picture(panel, m::ImageApercuPlateau, "plateaux/texture fissure", {0, -70, 0}, {600, 300});
    apercu.getComponent<Image>()->raycastTarget = false;
    shop.apercuPlateau = apercu.getComponent<Image>();
    // The whole object is kept here, not its KeyedText, because this label is switched on and off
    // rather than given another text.
    shop.plateauEnUsage =
        &keyedLabel(panel, m::TextPlateauEnUsage, "game.shop.enusage", {0, 100, 0}, 26, {400, 40}, kInk);
    picture(panel, "IconeOrPlateau", "ui/gold", {-250, 150, 0}, {40, 40});
    auto& prix = label(panel, m::TextPrixPlateau, "", {-170, 150, 0}, 30, {120, 48});
    text(prix)->color = kInk;
    shop.textPrixPlateau = text(prix);
    shop.textEtatPlateau = keyed(
        keyedLabel(panel, m::TextEtatPlateau, "game.shop.montantok", {150, 150, 0}, 22, {520, 60}, kInk));
    auto& page = label(panel, m::TextPagePlateau, "1 / 13", {0, 200, 0}, 24, {200, 36});
    text(page)->color = kInk;
    shop.textPage = text(page);
    arrow(panel, m::BtnPagePrecedente, "ui/fleche_gauche", {-420, -70, 0},
          [&shop] { shop.pagePrecedente(); });
    arrow(panel, m::BtnPageSuivante, "ui/fleche", {420, -70, 0},
          [&shop] { shop.pageSuivante(); });
    shop.textBtnPlateau = caption(keyedButton(panel, m::BtnPlateau, "game.shop.debloquer", {-170, 260, 0},
                                              {300, 66}, [&shop] { shop.actionPlateau(); }));
    keyedButton(panel, m::BtnFermerPlateaux, "game.shop.fermer", {170, 260, 0}, {300, 66},
                [&shop] { shop.cacherPanelListePlateaux(); });
}

// Builds the panel and its backdrop separately instead of with modalPanel, since the SlidingPanel
// in coins needs both objects and their two positions. Every widget is a child of the panel and so
// moves with it. The reward button goes to Pub, the close button to GestionCoins.
void buildMoreCoins(GameObject& root, GestionCoins& coins, Pub& pub) {
    auto& fond = root.createChild("FondMoreCoins");
    fond.transform.size = {1280, 720};
    fond.addComponent<Image>().color = {0, 0, 0, 0.55f};
    fond.setActive(false);
    // Tall enough that the close button sits inside the panel's inner frame.
    auto& panel = picture(root, m::PanelMoreCoins, "ui/panel", {0, 760, 0}, {660, 460});
    panel.setActive(false);
    // Hidden at y 760, the 460-high panel has its top edge at 530, past the 360 where a centred
    // 720-high screen ends. Backdrop and panel both start inactive, matching the hidden position.
    coins.moreCoins = {&fond, &panel, {0, 0, 0}, {0, 760, 0}};
    coins.textFreeGoldTitre =
        keyed(keyedLabel(panel, "TextFreeGoldTitre", "game.freegold", {0, -150, 0}, 36, {560, 56}, kInk));
    coins.textFreeGoldTitre2 =
        keyed(keyedLabel(panel, "TextFreeGoldTitre2", "game.freegold", {0, -95, 0}, 22, {560, 36}, kInk));
    picture(panel, "IconeFreeGold", "ui/gold", {-90, -10, 0}, {72, 72});
    // Centred at 80 and 240 wide, the label starts at -40, which leaves 14 units after the coin.
    coins.textNbFreeGold =
        // Beside the coin, not over it (the coin ends at -54).
        keyed(keyedLabel(panel, "TextNbFreeGold", "game.nbFreeGold", {80, -10, 0}, 34, {240, 56}, kInk));
    coins.textBtnFreeGold = caption(keyedButton(panel, m::BtnFreeGold, "game.bntFreeGold", {0, 85, 0},
                                                {340, 66}, [&pub] { pub.ShowRewardedAd(); }));
    // The button's lower edge is at 165 + 28 = 193, inside the panel's half height of 230.
    keyedButton(panel, m::BtnFermerMoreCoins, "game.shop.fermer", {0, 165, 0}, {240, 56},
                [&coins] { coins.desactiverMoreCoins(); });
}

} // namespace

// Only stores the builder under the scene's name; its body runs when that scene is built, each
// time with a fresh set of objects.
void registerMagasinScene(Engine& engine) {
    engine.registry().add(kSceneMagasin, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        // The components come before any widget because the builders and handlers below take
        // references to them. GestionCoins is first, as the other three are linked to it.
        auto& coins = root.addComponent<GestionCoins>();
        auto& pub = root.addComponent<Pub>();
        pub.coins = &coins;
        auto& ads = root.addComponent<AdsAllScene>();
        // Pub receives a pointer to the coins, whereas this component gets a callback that redraws
        // the gold label.
        ads.apresGain = [&coins] { coins.afficherOr(); };
        auto& shop = root.addComponent<GestionMagasin>();
        shop.coins = &coins;

        keyedLabel(root, "TextTitreMagasin", "game.map.magasin", {0, -322, 0}, 40, {400, 60});
        auto& bar = picture(root, "BarreOr", "ui/barre", {-470, -322, 0}, {300, 64});
        picture(bar, "IconeOrMagasin", "ui/gold", {-90, 0, 0}, {46, 46});
        coins.textGold = text(label(bar, m::TextGoldMagasin, "", {20, 0, 0}, 28, {150, 44}));
        // This button uses AdsAllScene, while the free-gold button in the more-coins panel uses
        // Pub's method of the same name. The two are separate paths.
        keyedButton(root, m::BtnVideoDix, "game.shop.videodix", {430, -322, 0}, {330, 60},
                    [&ads] { ads.ShowRewardedAd(); });

        buildCards(root, shop);
        // False steps to the previous card and true to the next.
        arrow(root, m::BtnArticlePrecedent, "ui/fleche_gauche", {-590, -40, 0},
              [&shop] { shop.avancerPerso(false); });
        arrow(root, m::BtnArticleSuivant, "ui/fleche", {590, -40, 0},
              [&shop] { shop.avancerPerso(true); });
        shop.textInfo =
            keyed(keyedLabel(root, m::TextInfoArticle, "game.shop.undo", {0, 190, 0}, 26, {1000, 80}));
        auto& doigt = picture(root, m::DoigtSwipe, "ui/doigt", {0, 0, 0}, {90, 110});
        // The finger picture lies over the cards, so it must not catch the touches meant for them.
        doigt.getComponent<Image>()->raycastTarget = false;
        shop.doigt = &doigt;
        keyedButton(root, m::BtnRetourMagasin, "game.back", {0, 300, 0}, {240, 64},
                    [&root] { loadScene(root.engine(), kSceneMap); });

        buildPurchasePanel(root, shop);
        buildBoardList(root, shop);
        buildMoreCoins(root, coins, pub);

        // The bubble and the notification start inactive and ignore touches on their backgrounds,
        // so showing them does not block what lies beneath with those pictures.
        auto& bulle = picture(root, m::BulleMessage, "ui/panel", {0, -235, 0}, {940, 120});
        shop.textBulle =
            keyed(keyedLabel(bulle, m::TextBulle, "game.shop.undo", {0, 0, 0}, 24, {880, 100}, kInk));
        bulle.getComponent<Image>()->raycastTarget = false;
        bulle.setActive(false);
        shop.bulle = &bulle;
        auto& notification = picture(root, m::Notification, "ui/panel", {0, -250, 0}, {620, 80});
        notification.getComponent<Image>()->raycastTarget = false;
        shop.textNotification = keyed(keyedLabel(
            notification, m::TextNotification, "game.shop.articledebloque", {0, 0, 0}, 28, {580, 60}, kInk));
        notification.setActive(false);
        shop.notification = &notification;

        // The back action leads to the same map scene as the on-screen return button; change both
        // together.
        root.addComponent<ReturnOnBack>(kSceneMap);
        addMainTheme(scene);
    });
}

} // namespace semailles::frontend
