/*
 * Builds a scene with a board picture, its 32 holes and their seeds, the labels, and a button that
 * changes the board. demoHolePosition gives the place of each hole and buildSide fills one side
 * from it, while a seed index carried across both sides numbers the seeds. The counts handed to
 * DemoSowing are set from the same constant as the seeds drawn, so the two agree at the start.
 * Sort orders 1, 2 and 3 keep board, pieces and labels in layers.
 */
#include "app/game/demo_board_scene.h"

#include "app/game/demo_sowing.h"
#include "app/game/terminal/hole_names.h"
#include "frontend/menus/scene_names.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/settings_keys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace semailles::app {

using namespace platform;

namespace {

// Two seeds in each of 16 holes make the 32 shown as each side's total. Those totals are fixed
// text and do not follow this constant.
constexpr int seedsPerHole = 2;
constexpr float holeSize = 100;

// A fixed scatter of seeds in a hole: a point in a circle of radius 21, from the hole's index.
Vec3 scatter(int index, int seed) {
    // Unsigned multiplication wraps, so the same arguments give the same point at every run.
    std::uint32_t h = static_cast<std::uint32_t>(index * 7919 + seed * 104729) * 2654435761u;
    // From 0 to 6.282 radians, just short of a full turn.
    float angle = static_cast<float>(h % 6283) / 1000.0f;
    // The square root spreads the points evenly over the circle's area; without it they would
    // crowd at the centre. A remainder of 250 gives 21 * sqrt(0.25) = 10.5.
    float radius = 21.0f * std::sqrt(static_cast<float>((h >> 13) % 1000) / 1000.0f);
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

// Creates the shadow first, then the seed, and returns the seed. Neither is a raycast target, so
// that a tap on them is left to the hole's button.
GameObject& seedWithShadow(GameObject& parent, const std::string& name, Vec3 at) {
    frontend::picture(parent, "Ombre" + name, "ui/shadow", at + Vec3{4, 6, 0}, {34, 22})
        .getComponent<Image>()
        ->raycastTarget = false;
    auto& seed = frontend::picture(parent, name, "ui/seed", at, {24, 24});
    seed.getComponent<Image>()->raycastTarget = false;
    return seed;
}

// seedIndex is a reference so that the numbering runs on between calls: the top side, built first,
// gets Pion0 to Pion31 and the bottom side Pion32 to Pion63.
void buildSide(GameObject& board, bool humain, int& seedIndex) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; ++column) {
            Vec3 at = demoHolePosition(humain, row, column);
            auto& hole =
                frontend::picture(board, holeName(humain, row, column), "ui/hole", at, {holeSize, holeSize});
            // The whole hole is its own touch target, as the board's holes are.
            hole.addComponent<Button>();
            for (int s = 0; s < seedsPerHole; ++s) {
                seedWithShadow(hole, "Pion" + std::to_string(seedIndex), scatter(seedIndex, s));
                ++seedIndex;
            }
            auto& count = frontend::label(
                board, countLabelName(humain, row, column), "<b>" + std::to_string(seedsPerHole) + "</b>",
                at + Vec3{humain ? 42.0f : -42.0f, humain ? -42.0f : 42.0f, 0}, 22, {40, 32});
            if (!humain) count.transform.rotation.z = 180;
        }
}

} // namespace

// The sides mirror each other through the canvas centre (640, 360). Column 0 is at x 185 for the
// bottom side and at 1095 for the top; row 0 is the one nearer the middle, at y 450 and 270, each
// 90 from the centre line.
Vec3 demoHolePosition(bool humain, int row, int column) {
    // Where the match scene puts them, over the board pictures' cups.
    float x = 185.0f + 130.0f * static_cast<float>(humain ? column : 7 - column);
    float y = humain ? (row == 0 ? 450.0f : 570.0f) : (row == 0 ? 270.0f : 150.0f);
    return {x, y, 0};
}

void registerDemoBoardScene(Engine& engine) {
    engine.registry().add(demoBoardSceneName, [](Scene& scene) {
        auto& root = scene.createObject("Fond");
        root.transform.position = {640, 360, 0};
        root.transform.size = {1280, 720};
        root.addComponent<Image>().color = {0.16f, 0.28f, 0.2f, 1};
        root.addComponent<frontend::ReturnOnBack>(frontend::kSceneMainMenu);

        auto& board = scene.createObject("Plateau");
        board.sortOrder = 1;
        board.addComponent<Image>("plateaux/default").raycastTarget = false;
        board.transform.position = {640, 360, 0};
        board.transform.size = {1120, 560};
        auto& pieces = scene.createObject("Trous");
        pieces.sortOrder = 2;
        int seedIndex = 0;
        buildSide(pieces, false, seedIndex);
        buildSide(pieces, true, seedIndex);

        auto& sowing = pieces.addComponent<DemoSowing>();
        for (auto& row : sowing.counts)
            row.fill(seedsPerHole);
        // Starts over the bottom side's hole at row 0, column 7, which is (1095, 450).
        seedWithShadow(pieces, "PionVolant", demoHolePosition(true, 0, 7));

        auto& labels = scene.createObject("Textes");
        labels.sortOrder = 3;
        frontend::label(labels, "TextHumain", "<b>Joueur 1</b>", {640, 695, 0}, 26, {400, 36});
        frontend::label(labels, "TextIa", "<b>Joueur 2</b>", {640, 25, 0}, 26, {400, 36})
            .transform.rotation.z = 180;
        frontend::label(labels, "NbPionHumainText", "<b>32</b>", {40, 514, 0}, 30, {70, 44});
        frontend::label(labels, "NbPionBasIaText", "<b>32</b>", {1240, 206, 0}, 30, {70, 44})
            .transform.rotation.z = 180;

        // The button's handler keeps this raw pointer, so the board object has to live as long as
        // the button.
        Image* boardImage = board.getComponent<Image>();
        // Runs through the shop's boards, one a tap.
        frontend::button(labels, "ChangerPlateau", "Plateau suivant", {1160, 690, 0}, {220, 44},
                         [boardImage] {
                             const auto& names = progress::keys::boardNames;
                             auto at = std::find_if(names.begin(), names.end(), [&](std::string_view name) {
                                 return boardImage->sprite == "plateaux/" + std::string(name);
                             });
                             // The test for end() comes first, so at + 1 is formed only from a
                             // valid position. The last name and a picture not in the list both
                             // lead to the first name; boardNames must not be empty.
                             auto next = at == names.end() || at + 1 == names.end() ? names.begin() : at + 1;
                             boardImage->sprite = "plateaux/" + std::string(*next);
                         });
        auto& efficacite = frontend::picture(labels, "Efficacite", "", {100, 690, 0}, {160, 18});
        efficacite.getComponent<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
        efficacite.getComponent<Image>()->fillAmount = 0.65f;
    });
}

} // namespace semailles::app
