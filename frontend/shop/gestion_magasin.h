#pragma once

#include "frontend/shop/swipe_tracker.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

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

// The shop: a carousel of items moved by swipes or buttons, the purchase panel, the board list with its
// pager, the notifications and the purchase rules. Every purchase sets a stored flag.
class GestionMagasin : public platform::Component {
  public:
    static constexpr float minSwipeDist = 50;   // pixels
    static constexpr double maxSwipeTime = 0.5; // seconds

    // Set by the scene.
    std::array<platform::GameObject*, 13> cartes{};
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
    int positionDepart = 0;

    void start() override;
    void update() override;

    void gestionAvancement(bool isNext) { avancerPerso(isNext); }
    void avancerPerso(bool isNext);
    // The card of the current position was touched.
    void choisirArticle();
    void afficherPanelAcheter(int nbOApayer);
    void jePeuxJouerAvecUnAmiDajaPaye();
    void is3eFinalActivable();
    void chatDebloque();
    void isBossFinalActivable();
    void alerteVerteDebloque();
    void actionDebloquer();
    void cacherPanel();
    void activerPanelListePlateaux();
    void PageChange(int page);
    void cacherPanelListePlateaux();
    void afficherMessage(const char* key);

    int currentPosition = 0;
    int montantApayer = 0;
    bool isArticlePayable = false;
    bool jepeuxjoueravecamipayable = false;
    bool is3eBossFinalActivale = false;
    bool isBossFinalActivale = false;
    int indicePositionPlateau = 0;
    int prixPlateau = 0;
    bool isPlateauPayable = false;
    bool isPlateauDejaActive = false;
    bool isBlocageArrierePlanActive = false;

  private:
    void lireToucher();
    // The horizontal distance of the quick swipe the current frame's touches end, if they end one.
    std::optional<float> swipeTermine() const;
    void placerCartes(double seconds);
    void marquerPossedes();
    // The purchase panel for the current item, with the item's own check.
    void montrerArticle();
    void montrerDejaPaye();
    bool bossAchetable(std::string_view paye, std::string_view etapeAtteinte, const char* verrou);
    void acheter(std::string_view flag);
    void debloquerPlateau();
    void utiliserPlateau(int page);
    void notifier(const char* key);
    bool flag(std::string_view key) const;
    platform::Routine doigtAnime();
    platform::Routine montrerPendant(platform::GameObject* what, double seconds);

    SwipeTracker swipe_{minSwipeDist, maxSwipeTime};
    int orAffiche_ = 0;
    platform::RoutineId notificationId_{}, bulleId_{};
};

} // namespace semailles::frontend
