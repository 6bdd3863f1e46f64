/*
 * Builds the match list and, beside it under the same root, the review panel, which starts hidden.
 * The builder stores pointers to the widgets in one MatchesScreen, which fills and toggles them;
 * clicks come back as calls to its methods. Those pointers must be set before the screen's awake()
 * runs, since it writes to the path fields and draws the list at once. Positions are relative to
 * the parent's centre, with y growing downwards.
 */
#include "frontend/matches/matches_scene.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/matches/matches_names.h"
#include "frontend/matches/matches_screen.h"
#include "frontend/matches/value_chart.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"

namespace semailles::frontend {

using namespace platform;

namespace {

constexpr std::size_t kPathLimit = 1000;
// The strip takes its size from the screen class because layOutChart() places the dots with those
// same constants; a different size here would leave the dots off the strip.
constexpr float kChartWidth = MatchesScreen::kChartWidth;
constexpr float kChartHeight = MatchesScreen::kChartHeight;

Text* textOf(GameObject& object) {
    return object.getComponent<Text>();
}
// Relies on the caption being a child named after the button plus "Text"; the result is used
// without a null check, so this suits only buttons built with that child.
Text* captionOf(GameObject& button) {
    return button.child(button.name() + "Text")->getComponent<Text>();
}

InputField* pathField(GameObject& parent, const std::string& name, Vec3 at) {
    auto& object = picture(parent, name, "ui/field", at, {560, 56});
    auto& field = object.addComponent<InputField>();
    field.characterLimit = static_cast<int>(kPathLimit);
    return &field;
}

// The review's board: the top side's rows seen from the bottom player (its row 1 farthest, columns from
// the right), then the bottom side's front and back rows; the hole and count names the terminal draws.
void buildBoard(GameObject& panel, MatchesScreen& screen) {
    picture(panel, "PlateauRevue", "plateaux/default", {0, -125, 0}, {860, 330});
    // Makes one hole with its count on top and files both under the side's index and the hole's
    // scan index. MatchesScreen::showPosition() walks the same scan order, so the two must agree
    // or counts land in the wrong holes.
    auto hole = [&](board::Side side, int row, int column, float x, float y) {
        auto& object = picture(panel, board::holeName(side, {row, column}), "ui/hole", {x, y, 0}, {78, 78});
        auto& count = label(object, object.name() + "Nb", "", {0, 0, 0}, 30, {78, 78});
        textOf(count)->color = kCream;
        screen.holes[static_cast<std::size_t>(history::sideIndex(side))][static_cast<std::size_t>(
            board::scanIndex({row, column}))] = {object.getComponent<Image>(), textOf(count)};
    };
    for (int i = 0; i < board::kColumns; ++i) {
        // Centres run from -350 for i = 0 to 350 for i = 7. The top side's column is 7 - i, so at
        // the far left its column 7 stands above the bottom side's column 0.
        const float x = -350.0f + 100.0f * static_cast<float>(i);
        hole(board::Side::Bot, 1, 7 - i, x, -250);
        hole(board::Side::Bot, 0, 7 - i, x, -170);
        hole(board::Side::Humain, 0, i, x, -80);
        hole(board::Side::Humain, 1, i, x, 0);
    }
    // Both texts start empty: the name is written when a match is opened, the total with each
    // position shown.
    auto side = [&](board::Side s, const char* name, const char* total, float y) {
        auto& nameLabel = label(panel, name, "", {-520, y, 0}, 24, {200, 40});
        auto& totalLabel = label(panel, total, "", {520, y, 0}, 28, {120, 40});
        screen.names[static_cast<std::size_t>(history::sideIndex(s))] = textOf(nameLabel);
        screen.totals[static_cast<std::size_t>(history::sideIndex(s))] = textOf(totalLabel);
    };
    side(board::Side::Bot, "TextIa", "NbPionHautIaText", -210);
    side(board::Side::Humain, "TextHumain", "NbPionHumainText", -40);
}

// The value line under the texts: a dim strip, its middle line (an even match) and the dots.
void buildChart(GameObject& panel, MatchesScreen& screen) {
    // The strip is the parent of the middle line and the dots, so a dot at y 0 lies on the even
    // line.
    auto& strip = picture(panel, matches::CourbeRevue, "", {0, 138, 0}, {kChartWidth, kChartHeight});
    strip.getComponent<Image>()->color = {0, 0, 0, 0.25f};
    auto& chart = strip.addComponent<ValueChart>();
    MatchesScreen* s = &screen;
    chart.onPicked.addListener([s](std::size_t move) { s->jumpTo(move); });
    screen.chart = &chart;
    picture(strip, "MilieuCourbe", "", {0, 0, 0}, {kChartWidth, 1}).getComponent<Image>()->color = {1, 1, 1, 0.3f};
    // The dots are made once and reused for each match. Their order matters, as dot d shows
    // element d of the chart's line; they stay hidden until layOutChart() needs them.
    for (std::size_t i = 0; i < ValueChart::kDots; ++i) {
        auto& dot = picture(strip, "PointCourbe" + std::to_string(i), "", {0, 0, 0}, {5, 5});
        dot.setActive(false);
        screen.chartDots.push_back(&dot);
    }
}

void buildReview(GameObject& root, MatchesScreen& screen) {
    auto& panel = root.createChild(matches::PanelRevue);
    panel.transform.size = {1280, 720};
    panel.addComponent<Image>("ui/fond");
    panel.setActive(false);
    screen.reviewPanel = &panel;
    buildBoard(panel, screen);
    MatchesScreen* s = &screen;
    screen.moveText = textOf(label(panel, matches::TextCoup, "", {0, 62, 0}, 24, {1200, 36}));
    screen.accuracyText = textOf(label(panel, matches::TextPrecision, "", {0, 96, 0}, 24, {1200, 34}));
    buildChart(panel, screen);
    struct Control {
        const char* name;
        const char* key;
        float x;
        void (MatchesScreen::*action)();
    };
    // Order matters: the first four entries become screen.steps, which are disabled while the
    // match is being analysed. A null key marks the speed button, whose caption changes with the
    // chosen speed and is therefore written by the screen.
    constexpr std::array<Control, 6> controls{{
        {matches::BtnPremier, "game.parties.premier", -500, &MatchesScreen::first},
        {matches::BtnReculer, "game.parties.reculer", -310, &MatchesScreen::back},
        {matches::BtnAvancer, "game.parties.avancer", -120, &MatchesScreen::forward},
        {matches::BtnDernier, "game.parties.dernier", 70, &MatchesScreen::last},
        {matches::BtnVitesse, nullptr, 285, &MatchesScreen::cycleSpeed},
        {matches::BtnFermerRevue, "game.parties.fermer", 500, &MatchesScreen::closeReview},
    }};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        // Copied out of the table because the click handler outlives this function, and with it
        // the local array that c refers to.
        auto action = c.action;
        auto onClick = [s, action] { (s->*action)(); };
        if (c.key) {
            auto& control = keyedButton(panel, c.name, c.key, {c.x, 190, 0}, {180, 58}, onClick);
            if (i < screen.steps.size()) screen.steps[i] = &control; // the first four step through the match
        } else
            screen.speedText = captionOf(button(panel, c.name, "", {c.x, 190, 0}, {230, 58}, onClick));
    }
    screen.exportPath = pathField(panel, matches::ChampCheminExport, {-130, 265, 0});
    keyedButton(panel, matches::BtnExporter, "game.parties.exporter", {290, 265, 0}, {220, 58},
                [s] { s->exportFile(); });
    screen.reviewMessage = textOf(label(panel, matches::TextMessageRevue, "", {0, 325, 0}, 22, {1200, 36}));
}

} // namespace

void registerMatchesScene(Engine& engine) {
    engine.registry().add(kSceneMatches, [](Scene& scene) {
        auto& root = screenRoot(scene, "_Parties");
        // The handlers below keep this pointer, so the component has to live as long as the
        // buttons that call it.
        auto& screen = root.addComponent<MatchesScreen>();
        MatchesScreen* s = &screen;
        // The list and its controls, hidden while a match is reviewed over them.
        auto& list = root.createChild("ListeParties");
        screen.list = &list;
        keyedLabel(list, "TextTitreParties", "game.parties.titre", {0, -315, 0}, 40, {600, 60});
        keyedButton(list, matches::BtnRetourParties, "game.parties.retour", {500, -315, 0}, {200, 56},
                    [&engine = root.engine()] { loadScene(engine, kSceneMap); });
        auto& kind =
            button(list, matches::BtnFiltreGenre, "", {-170, -245, 0}, {320, 56}, [s] { s->cycleKind(); });
        auto& result = button(list, matches::BtnFiltreResultat, "", {170, -245, 0}, {320, 56},
                              [s] { s->cycleResult(); });
        screen.kindFilter = captionOf(kind);
        screen.resultFilter = captionOf(result);
        // Rows are 60 apart, from y -175 to 125 for six of them. The handler keeps its own copy of
        // row, counted from 0 within the page; open() adds the page's offset.
        for (int row = 0; row < matches::kRowsPerPage; ++row) {
            auto& line =
                button(list, matches::ligne(row + 1), "", {0, -175.0f + 60.0f * static_cast<float>(row), 0},
                       {1040, 52}, [s, row] { s->open(row); });
            captionOf(line)->fontSize = 22;
            screen.rows[static_cast<std::size_t>(row)] = &line;
        }
        // Sits in the area of the rows, which is free when it shows: showList() activates it only
        // when no match is listed.
        auto& empty = label(list, matches::TextAucunePartie, "", {0, -60, 0}, 26, {1000, 80});
        screen.empty = &empty;
        // The screen keeps both page buttons to disable them at the first and last page.
        screen.previousPage = &keyedButton(list, matches::BtnPagePrecedente, "game.parties.precedente",
                                           {-230, 195, 0}, {220, 54}, [s] { s->showPreviousPage(); });
        screen.page = textOf(label(list, matches::TextPage, "", {0, 195, 0}, 24, {200, 40}));
        screen.nextPage = &keyedButton(list, matches::BtnPageSuivante, "game.parties.suivante", {230, 195, 0},
                                       {220, 54}, [s] { s->showNextPage(); });
        screen.importPath = pathField(list, matches::ChampChemin, {-130, 262, 0});
        keyedButton(list, matches::BtnImporter, "game.parties.importer", {290, 262, 0}, {220, 58},
                    [s] { s->importFile(); });
        screen.listMessage =
            textOf(label(list, matches::TextMessageParties, "", {0, 320, 0}, 22, {1200, 36}));
        // The review hangs from the root and not from the list, since opening a match deactivates
        // the list and would hide the review with it.
        buildReview(root, screen);
    });
}

} // namespace semailles::frontend
