#pragma once

#include "board/hole.h"
#include "board/side.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/routine.h"

#include <array>
#include <string>

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::match {

// A designated hole of the guided match and the arrow that points at it.
struct TrouDesigne {
    board::Side side;
    board::HoleCoord trou;
};

// The four designated holes, each on the side to move when it is offered and each teaching its rule from the
// standard layout: a sowing with relays that ends past an empty hole, a capture in Ndiri na mo, the
// opponent's capture in Ndiri na mo, a capture in Avion.
inline constexpr std::array<TrouDesigne, 4> kTrousDesignes{{
    {board::Side::Humain, {0, 6}},
    {board::Side::Humain, {1, 6}},
    {board::Side::Bot, {0, 5}},
    {board::Side::Humain, {0, 4}},
}};

// The guide of the tutorial's match "TutorielPart2": its texts, bubbles, arrows and designated holes, moved
// on by the next buttons and by the end of every move.
class GestionnaireTutoriel : public platform::Component {
  public:
    platform::Text* textComp = nullptr;  // the small box's text
    platform::Text* textGrand = nullptr; // the big box's text
    platform::GameObject* petit = nullptr;
    platform::GameObject* grand = nullptr;
    platform::GameObject* btnSuite = nullptr;
    platform::GameObject* btnSuite2 = nullptr;
    platform::Text* textTapToContinue = nullptr;
    platform::Text* textTapToContinue2 = nullptr;
    platform::GameObject* bulleExplicative1 = nullptr;
    platform::Text* textBulleExplicative1 = nullptr;
    std::array<platform::Vec3, 9>
        positionBulle1{}; // the anchors position2Bulle1 to position8Bulle1 at 2 to 8
    platform::GameObject* bulleExplicative2 = nullptr;
    platform::Text* textBulleExplicative2 = nullptr;
    platform::Vec3 position8Bulle2{};
    platform::GameObject* panelCoteHumain = nullptr;
    platform::GameObject* sensDeplacement = nullptr;
    std::array<platform::GameObject*, 4> flechesSens{}; // flecheSens, flecheSens2, flecheSens3, flecheSens4
    platform::Text* textTrouAJouer = nullptr; // names the hole to play, for whoever cannot see the colour
    platform::Text* ligneAttaque = nullptr;
    platform::GameObject* ligneAttaqueGo = nullptr;
    platform::GameObject* sageG = nullptr;
    platform::GameObject* knot = nullptr;
    platform::GameObject* animationFumee = nullptr;

    int indiceTexte = 0;
    int indiceTexteAutomatique = 0;

    void start() override;
    platform::Micros updateDue() const override { return platform::kNever; }

    // The next buttons' handler, and what the end of every move runs.
    void gestionBouton();
    // A designated move starts: the arrows go, and the big box during the last two.
    void coupCommence();
    // No hole takes a tap until it is designated.
    void fermerTrous();

  private:
    void afficher(platform::Text* label, const char* key);
    void grandTexte(const char* key);
    void bulle1(const char* key, int position);
    void evenementAutomatique();
    void offrirTrou(int i);
    void fermerTrou(int i);
    std::string cle(const char* key) const;
    platform::Routine apres(double secondes, std::function<void()> action);
    platform::Routine bulleAuCentre();
    int pressions_ = 0; // the steps run so far, to know whether an aid's step has come and gone
};

} // namespace semailles::match
