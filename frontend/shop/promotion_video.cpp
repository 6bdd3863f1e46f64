/*
 * Plays a promotional trailer as a rewarded video and reports through a callback how it ended.
 * show() lays a cover over the screen, puts a trailer component on it, then adds the boards,
 * captions and close button. The trailer's routine slides the boards through one after another and
 * ends with Finished, while the close button ends it with Skipped. The cover doubles as the
 * "already playing" mark, since isReady() searches for it by name.
 */
#include "frontend/shop/promotion_video.h"

#include "frontend/shop/ads_config.h"
#include "frontend/shop/keyed_texts.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

#include <array>

namespace semailles::frontend {

using namespace platform;

namespace {

// Used both to create the cover and to find it again, which is what stops a second video from
// starting over the first.
constexpr const char* kOverlay = "PubPromotion";

// One board of the story: its picture, the master met on it, and the seeds at the start (row 1 is the
// back row, row 0 the front row, for each side).
struct StoryBoard {
    const char* picture;
    const char* master;
    std::array<int, 8> back, front;
};
constexpr std::array<StoryBoard, 4> kStoryBoards{{
    {"plateaux/default", "game.generaltext", {2, 2, 2, 2, 2, 2, 2, 16}, {2, 2, 2, 2, 2, 2, 2, 2}},
    {"plateaux/bois zèbre", "game.griottext", {2, 2, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2, 2}},
    {"plateaux/désert", "game.marchandtext", {0, 4, 0, 4, 0, 4, 0, 4}, {4, 0, 4, 0, 4, 0, 4, 0}},
    {"plateaux/ébène", "game.bigboss", {3, 1, 3, 1, 3, 1, 3, 1}, {1, 3, 1, 3, 1, 3, 1, 3}},
}};
// Where the board pictures have their cups, on a board drawn 760 x 380.
constexpr std::array<float, 4> kRowsY{-143, -61, 61, 143};
// 15 seconds over four boards gives 3.75 seconds each; play() turns this into whole seconds.
constexpr double kPerBoard = static_cast<double>(PromotionVideo::kSeconds) / kStoryBoards.size();

// Draws one board of the story with its holes and seed counts, both sides laid alike.
GameObject& drawBoard(GameObject& parent, const StoryBoard& board, int index) {
    // Waits off to the right: at x = 1400 a board 760 wide has its left edge at 1020, beyond the
    // half-width of 640.
    auto& object =
        picture(parent, "PubPlateau" + std::to_string(index), board.picture, {1400, 0, 0}, {760, 380});
    object.getComponent<Image>()->raycastTarget = false;
    for (int row = 0; row < 4; ++row) {
        // The outer rows, 0 and 3, take the back counts and the inner rows the front ones, so the
        // two sides mirror each other about the middle.
        const auto& counts = row == 0 || row == 3 ? board.back : board.front;
        for (int c = 0; c < 8; ++c) {
            // The upper side is read backwards, as seen by a player sitting opposite. On the first
            // board the 16 thus lands at the top left and at the bottom right.
            const int seeds = counts[static_cast<std::size_t>(row < 2 ? 7 - c : c)];
            // Eight columns centred on the board: the first is at -309 and the last at -309 + 7 *
            // 88.3, about 309.
            const Vec3 at{-309 + c * 88.3f, kRowsY[static_cast<std::size_t>(row)], 0};
            auto& hole =
                picture(object, "PubTrou" + std::to_string(index) + std::to_string(row) + std::to_string(c),
                        "ui/hole", at, {74, 74});
            hole.getComponent<Image>()->raycastTarget = false;
            if (seeds > 0) {
                auto& seedsPicture = picture(hole, hole.name() + "Graines", "ui/seeds", {0, 0, 0}, {50, 50});
                seedsPicture.getComponent<Image>()->raycastTarget = false;
            }
            // Drawn for empty holes too, which show 0 without a seed picture.
            label(hole, hole.name() + "Nb", "<b>" + std::to_string(seeds) + "</b>", {0, 0, 0}, 22, {60, 32});
        }
    }
    return object;
}

// Runs the trailer and reports how it ended; dropped with the screen it plays on.
class PromotionTrailer final : public Component {
  public:
    explicit PromotionTrailer(std::function<void(AdResult)> done) : done_(std::move(done)) {}
    std::array<GameObject*, kStoryBoards.size()> boards{};
    KeyedText* caption = nullptr;
    Text* countdown = nullptr;

    void start() override { startRoutine(play()); }
    // The callback moves to a local first because done_ dies with the object being destroyed.
    // Clearing done_ makes a second call report nothing, and calling last means no member is
    // touched afterwards.
    void close(AdResult result) {
        auto done = std::move(done_);
        done_ = nullptr;
        gameObject().destroy();
        if (done) done(result);
    }

  private:
    Routine play() {
        for (std::size_t i = 0; i < boards.size(); ++i) {
            showKey(caption, kStoryBoards[i].master);
            engine().tweens().move(*boards[i], {0, 10, 0}, 0.6).setEase(Ease::OutQuad);
            if (i > 0) engine().tweens().move(*boards[i - 1], {-1400, 10, 0}, 0.6);
            // Truncating the board's start time keeps the countdown whole and unbroken: the boards
            // begin at 15, 12, 8 and 4, so they last 3, 4, 4 and 4 seconds, 15 in total.
            const int first = PromotionVideo::kSeconds - static_cast<int>(i * kPerBoard);
            for (int left = first; left > PromotionVideo::kSeconds - static_cast<int>((i + 1) * kPerBoard);
                 --left) {
                if (countdown) countdown->text = "<b>" + std::to_string(left) + "</b>";
                engine().tweens().punchScale(*boards[i], {0.03f, 0.03f, 0}, 0.5, 2);
                co_await realSeconds(1);
            }
        }
        // Reached only when the countdown has run out, so Finished means the full trailer was
        // shown.
        close(AdResult::Finished);
    }
    std::function<void(AdResult)> done_;
};

} // namespace

bool PromotionVideo::isReady(const std::string& placement) const {
    return placement == kRewardedPlacement && !engine_.find(kOverlay);
}

void PromotionVideo::show(const std::string& placement, std::function<void(AdResult)> done) {
    if (!isReady(placement)) {
        // A refusal is reported before show() returns, so callers must have their own state ready
        // beforehand.
        if (done) done(AdResult::Failed);
        return;
    }
    auto& cover = engine_.createObject(kOverlay);
    cover.sortOrder = 850; // over the screen, under the pop-ups and the loading screen
    cover.transform.position = {640, 360, 0};
    cover.transform.size = {1280, 720};
    cover.addComponent<Image>().color = {0.05f, 0.03f, 0.02f, 0.94f};
    // The component is added before the widgets it drives exist. Its pointers are filled in below
    // and must be set before its start() runs.
    auto& trailer = cover.addComponent<PromotionTrailer>(std::move(done));
    keyedLabel(cover, "PubTitre", "game.pub.titre", {-140, -300, 0}, 34, {820, 60});
    auto& master = keyedLabel(cover, "PubMaitre", "game.generaltext", {0, 240, 0}, 32, {900, 50});
    trailer.caption = master.getComponent<KeyedText>();
    for (std::size_t i = 0; i < kStoryBoards.size(); ++i)
        trailer.boards[i] = &drawBoard(cover, kStoryBoards[i], static_cast<int>(i));
    keyedLabel(cover, "PubRecompense", "game.pub.recompense", {420, -300, 0}, 22, {260, 40});
    trailer.countdown =
        label(cover, "PubCompteARebours", "", {580, -300, 0}, 30, {80, 44}).getComponent<Text>();
    // A plain pointer is enough: the button and the trailer belong to the same cover and go
    // together.
    PromotionTrailer* owner = &trailer;
    keyedButton(cover, "BtnFermerPub", "game.pub.fermer", {0, 310, 0}, {380, 60},
                [owner] { owner->close(AdResult::Skipped); });
}

} // namespace semailles::frontend
