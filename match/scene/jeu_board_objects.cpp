// The board of the match scene: 1280 x 720, the "humain" half at the bottom with its front row next to
// the middle, the "bot" half at the top. A "humain" column c faces the "bot" column 7 - c.
#include "board/hole_names.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_objects.h"
#include "match/model/un_pion.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

using board::HoleCoord;
using board::Side;
using platform::GameObject;
using platform::Vec2;

namespace {

constexpr int kPions = 64;
constexpr Vec2 kTailleTrou{100, 100};

// Gives the centre of a hole. The "bot" columns are mirrored, so its column 7 shares x 185 with
// "humain" column 0, and its column 0 shares x 1095 with "humain" column 7. Row 0 is the one
// nearest the middle on both sides: y 450 below, 270 above.
Vec2 positionTrou(Side side, HoleCoord h) {
    const int k = side == Side::Humain ? h.column : board::kColumns - 1 - h.column;
    const float x = 185.0f + 130.0f * static_cast<float>(k);
    if (side == Side::Humain) return {x, h.row == 0 ? 450.0f : 570.0f};
    return {x, h.row == 0 ? 270.0f : 150.0f};
}

// Row then column, without a separator: "TH03" is "humain" row 0, column 3, and "TIA12" is "bot"
// row 1, column 2.
std::string nomLabel(Side side, HoleCoord h) {
    return (side == Side::Humain ? "TH" : "TIA") + std::to_string(h.row) + std::to_string(h.column);
}

} // namespace

void construirePlateau(platform::Scene& scene, const std::function<std::string(int)>& nomPion) {
    GameObject& plateau = scene.createObject(jeu::Plateau);
    image(plateau, jeu::ImagePlateau, {640, 360}, {1120, 560}, "plateaux/default");

    // Sort order 2 puts the touch targets over the seeds at 1, so a seed lying in a hole does not
    // cover its target.
    GameObject& cibles = scene.createObject(jeu::Cibles);
    cibles.sortOrder = 2;
    for (Side side : {Side::Humain, Side::Bot}) {
        GameObject& container = cibles.createChild(side == Side::Humain ? jeu::listeTrouVideHumainS : jeu::listeTrouVideBotS);
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) {
                const HoleCoord h{r, c};
                const Vec2 at = positionTrou(side, h);
                // Made before the hole, whose component is handed this label's text. The offset
                // puts it in the hole's upper right corner: (221, 412) for a hole at (185, 450).
                GameObject& count = label(plateau, nomLabel(side, h), {at.x + 36, at.y - 38}, {36, 26}, 18);
                GameObject& hole = image(plateau, board::holeName(side, h), at, kTailleTrou, "ui/hole");
                hole.addComponent<UnTrou>(side, h, count.getComponent<platform::Text>());
                // The touch target is named after its hole plus one character.
                const std::string cible = board::holeName(side, h) + "V";
                // The handler runs after this pass of the loop has ended, so it keeps its own copy
                // of the name. The engine is held by reference and must outlive the button.
                GameObject& target = bouton(container, cible, at, kTailleTrou, "", "",
                                            [&engine = plateau.engine(), cible] { toucherTrou(engine, cible); });
                target.getComponent<platform::Image>()->setAlpha(0); // touched, never drawn
            }
    }
    for (int c = 0; c < board::kColumns; ++c) {
        // Row 1 is the outer "bot" row at y 150, so the stars sit at y 88, hidden until they are
        // needed.
        const Vec2 at = positionTrou(Side::Bot, {1, c});
        image(plateau, jeu::Etoile(c), {at.x, at.y - 62}, {40, 40}, "ui/star").setActive(false);
    }

    GameObject& pions = scene.createObject(jeu::Pions);
    pions.sortOrder = 1;
    // The seeds all start stacked at the centre of the board; no hole is assigned to them here.
    for (int i = 0; i < kPions; ++i)
        image(pions, nomPion ? nomPion(i) : "Pion" + std::to_string(i), {640, 360}, {18, 18}, "ui/seed")
            .addComponent<UnPion>();
    scene.createObject(jeu::PositionPionDeplacement);
}

} // namespace semailles::match
