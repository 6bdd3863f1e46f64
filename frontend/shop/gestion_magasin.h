#pragma once

#include "frontend/shop/swipe_tracker.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "progress/economy/shop_catalogue.h"

#include <array>
#include <optional>
#include <string>

namespace semailles::platform {
class GameObject;
class Image;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

class GestionCoins;
class KeyedText;

// The shop: a carousel of the catalogue's items moved by swipes or buttons, the purchase panel, the board
// list with its pager and the notifications. What an item costs, whether it can be bought and what buying
// it does are the economy's rules (progress/economy/shop_rules); the screen shows their verdicts.
class GestionMagasin : public platform::Component {
  public:
    static constexpr float minSwipeDist = 50;   // pixels
    static constexpr double maxSwipeTime = 0.5; // seconds

    // Set by the scene.
    std::array<platform::GameObject*, progress::kShopPositions> cartes{};
    KeyedText* textInfo = nullptr;
    platform::GameObject* panelAcheter = nullptr;
    KeyedText* textTitreAchat = nullptr;
    platform::Text* textPrix = nullptr;
    KeyedText* textMessageAchat = nullptr;
    KeyedText* textBtnDebloquer = nullptr;
    platform::GameObject* panelListePlateaux = nullptr;
    KeyedText* textTitrePlateau = nullptr;
    platform::Image* apercuPlateau = nullptr;
    platform::Text* textPrixPlateau = nullptr;
    KeyedText* textEtatPlateau = nullptr;
    platform::GameObject* plateauEnUsage = nullptr;
    platform::Text* textPage = nullptr;
    KeyedText* textBtnPlateau = nullptr;
    platform::GameObject* notification = nullptr;
    KeyedText* textNotification = nullptr;
    platform::GameObject* bulle = nullptr;
    KeyedText* textBulle = nullptr;
    platform::GameObject* doigt = nullptr;
    GestionCoins* coins = nullptr;

    void start() override;
    void update() override;

    // The carousel turns by one card.
    void avancerPerso(bool isNext);
    // The card in front was touched: its item's purchase panel, or the panel the card opens.
    void choisirArticle();
    // The purchase panel's button: buys the item in front, or says why not.
    void actionDebloquer();
    void cacherPanel();
    // The item in front's description in the bubble.
    void afficherInfo();

    void PageChange(int page);
    void pageSuivante() { PageChange(page_ + 1); }
    void pagePrecedente() { PageChange(page_ - 1); }
    // The board list's button: buys the board on show, or puts an owned one in use.
    void actionPlateau();
    void cacherPanelListePlateaux();

    void afficherMessage(const char* key);

  private:
    const progress::ShopItem& itemEnFace() const;
    const progress::ShopBoard& plateauAffiche() const;
    bool listeOuverte() const;
    void lireToucher();
    // The horizontal distance of the quick swipe the current frame's touches end, if they end one.
    std::optional<float> swipeTermine() const;
    void placerCartes(double seconds);
    // Each card shows its price, or that it is owned or not for sale yet.
    void marquerCartes();
    void montrerArticle();
    void activerPanelListePlateaux();
    void plusDOr();
    void notifier(const char* key);
    platform::Routine doigtAnime();
    platform::Routine montrerPendant(platform::GameObject* what, double seconds);

    int currentPosition_ = 0;
    int page_ = 0;
    SwipeTracker swipe_{minSwipeDist, maxSwipeTime};
    int orAffiche_ = 0;
    platform::RoutineId notificationId_{}, bulleId_{};
};

} // namespace semailles::frontend
