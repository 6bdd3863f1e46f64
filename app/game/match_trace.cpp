/*
 * Writes what is on screen to a file, as differences from what was last written. updateDue asks
 * for an update when the scene is new, a button has changed or the match line differs; update then
 * writes those lines and remembers them, so a still screen adds nothing. A mark left in the scene
 * tells a new screen from one already traced. shownButtons and the free matchLine keep no memory,
 * so they also work without a trace.
 */
#include "app/game/match_trace.h"

#include "app/game/human_turn.h"
#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"
#include "match/turn/partie_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/picture_turn.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"

#include <array>
#include <cmath>
#include <sstream>

namespace semailles::app {

using namespace platform;

namespace {

// An empty object left in each scene once traced: it goes with the scene, so a scene loaded
// again under the same name is traced again.
constexpr const char* kTracedMark = "TraceDejaEcrite";

// Each count goes to a slot computed from its hole's coordinates, so the order in which the holes
// are found does not matter: with 8 columns, row 1 column 2 lands in slot 10.
std::string lineOf(Engine& engine, const std::vector<match::UnTrou*>& holes, bool over) {
    std::array<std::array<int, board::kColumns * board::kRows>, 2> counts{};
    for (const match::UnTrou* hole : holes) {
        const auto side = hole->side() == board::Side::Humain ? 0 : 1;
        counts[side][hole->coord().row * board::kColumns + hole->coord().column] = hole->nbPion();
    }
    std::ostringstream line;
    const auto& plateau = engine.state<match::MatchBoard>();
    // Neither flag may be set, and the line then says "none".
    const bool humain = plateau.isToMove(board::Side::Humain), bot = plateau.isToMove(board::Side::Bot);
    line << "match turn=" << (humain ? "humain" : bot ? "bot" : "none") << " ready=" << humanMayTouch(engine)
         << " over=" << over;
    for (int side = 0; side < 2; ++side) {
        line << (side == 0 ? " humain=" : " bot=");
        for (std::size_t i = 0; i < counts[side].size(); ++i) line << (i ? "," : "") << counts[side][i];
    }
    return line.str();
}

} // namespace

// The object pointers are not owned and hold only while the buttons exist.
std::vector<TracedButton> shownButtons(Engine& engine) {
    std::vector<Button*> buttons;
    for (const auto& root : engine.activeScene().roots()) root->collectInChildren(buttons, true);
    const bool turned = pictureTurned(engine);
    std::vector<TracedButton> shown;
    shown.reserve(buttons.size());
    for (Button* button : buttons) {
        Vec2 at = button->gameObject().worldPosition();
        // A half turn of the 1280 x 720 picture: a centre at (300, 100) is shown at (980, 620).
        if (turned) at = {1280 - at.x, 720 - at.y};
        shown.push_back({&button->gameObject(), button->gameObject().name(), std::lround(at.x), std::lround(at.y)});
    }
    return shown;
}

// Compares rounded positions, so a drift from 300.2 to 300.4 is no move. It goes through the
// buttons present now, and one that has disappeared does not count as a change.
bool MatchTrace::buttonsMoved() const {
    for (const TracedButton& b : shownButtons(engine())) {
        auto it = buttons_.find(b.object);
        if (it == buttons_.end() || it->second != std::tuple{b.name, b.x, b.y}) return true;
    }
    return false;
}

bool MatchTrace::screenTraced() const {
    return engine().activeScene().find(kTracedMark, true) != nullptr;
}

std::string matchLine(Engine& engine) {
    const auto holes = engine.findComponents<match::UnTrou>();
    // A match is recognised by exactly two full sides of holes; any other number gives the empty
    // line.
    if (holes.size() != 2 * board::kHoles) return {};
    // The match's own verdict, not the replay panel: a story win goes on to its cut-scene without one.
    return lineOf(engine, holes, engine.state<match::PartieState>().partieTerminee);
}

std::string MatchTrace::matchLine() const {
    return app::matchLine(engine());
}

// These conditions must mirror those of update: one that update does not settle would ask for
// updates without end, and one left out here could delay its line.
Micros MatchTrace::updateDue() const {
    if (!screenTraced() || buttonsMoved()) return engine().realNow();
    const std::string line = matchLine();
    return !line.empty() && line != lastMatch_ ? engine().realNow() : kNever;
}

void MatchTrace::update() {
    Scene& scene = engine().activeScene();
    if (!screenTraced()) {
        scene.createObject(kTracedMark);
        out_ << "screen " << scene.name() << "\n";
        // The keys are addresses, which a new scene's objects may reuse, so old entries could hide
        // new buttons.
        buttons_.clear();
        // Without this, a replay opening on the same position as the last line would write no
        // match line.
        lastMatch_.clear();
    }
    // Every button once, then again whenever it moves or the picture turns; a button made later (a panel
    // built when it opens) is listed when it comes.
    for (const TracedButton& b : shownButtons(engine())) {
        // try_emplace leaves an existing entry as it was, so the old values are still there to
        // compare; a new button is written whatever its position.
        auto [it, added] = buttons_.try_emplace(b.object, b.name, b.x, b.y);
        if (!added && it->second == std::tuple{b.name, b.x, b.y}) continue;
        it->second = {b.name, b.x, b.y};
        out_ << "button " << b.name << " " << b.x << " " << b.y << "\n";
    }
    // Flushed here because the return below may skip the other flush, and the reading script must
    // see the buttons at once.
    out_.flush();
    const std::string line = matchLine();
    if (line.empty() || line == lastMatch_) return;
    // Kept without the frame number, which would make every frame's line look new.
    lastMatch_ = line;
    out_ << line << " frame=" << engine().frameCount() << "\n" << std::flush;
}

bool startMatchTrace(Engine& engine, const std::string& file) {
    GameObject& root = engine.createObject("Trace");
    // The trace outlives each scene while its mark does not, which is how update notices a change
    // of scene.
    engine.dontDestroyOnLoad(root);
    return root.addComponent<MatchTrace>(file).opened();
}

} // namespace semailles::app
