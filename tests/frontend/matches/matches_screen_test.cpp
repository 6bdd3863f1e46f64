// The review screen on virtual time: the engine reviews one move a frame, its progress shown, while the
// screen answers; the review it ends with is the one made at once.
#include "frontend/lang/lang_resources.h"
#include "frontend/matches/matches_names.h"
#include "frontend/matches/matches_scene.h"
#include "frontend/matches/review_texts.h"
#include "frontend/menus/scene_names.h"
#include "history/match_history.h"
#include "history/recorder/match_recorder.h"
#include "history/review.h"
#include "history/sample_matches.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace semailles::frontend {
namespace {

using platform::PressResult;

// The history holds a single match, so it is always on row 1, and the test keeps the same record
// to work out the expected texts.
class MatchesScreenReview : public ::testing::Test {
protected:
    platform::HeadlessDriver driver;
    history::MatchRecord record = history::testing::sampleMatch();

    void SetUp() override {
        // No texts loaded: the screen shows its keys.
        driver.engine().provide<LangResources>();
        // The history is put in the engine's state before the scene loads, so the match is there
        // when the list is built.
        auto kept = std::make_shared<history::MemoryMatchHistory>();
        kept->add(record);
        driver.engine().state<history::HistoryState>().history = kept;
        registerMatchesScene(driver.engine());
        ASSERT_TRUE(driver.loadScene(kSceneMatches));
    }
    // With no texts loaded the label is its key, followed by the count: after three moves it ends
    // in "3/" and the number of moves in the match.
    std::string progress(std::size_t reviewed) const {
        return "game.parties.analyse " + std::to_string(reviewed) + "/" + std::to_string(record.moves.size());
    }
};

// Gives back the key as its own text, as the screen does here, so the lines built by the test can
// be compared with those on the screen.
const TextOf kKeys = [](std::string_view key) { return std::string(key); };

TEST_F(MatchesScreenReview, OneMoveAFrameTheStepsOffUntilDoneThenTheWholeReview) {
    ASSERT_EQ(driver.press(matches::ligne(1)), PressResult::Pressed);
    // The count is read before each frame: 0 right after the press, then one more per frame. When
    // the loop ends, exactly as many frames as moves have run and the review is complete.
    for (std::size_t reviewed = 0; reviewed < record.moves.size(); ++reviewed) {
        EXPECT_EQ(driver.text(matches::TextCoup), progress(reviewed));
        EXPECT_EQ(driver.text(matches::TextPrecision), "");
        EXPECT_EQ(driver.press(matches::BtnAvancer), PressResult::NotInteractable) << reviewed;
        EXPECT_EQ(driver.press(matches::BtnDernier), PressResult::NotInteractable) << reviewed;
        driver.frames(1);
    }
    const history::MatchReview whole = history::reviewMatch(record);
    EXPECT_EQ(driver.text(matches::TextPrecision), accuracyLine(kKeys, record, whole));
    // The finished review opens on the start position, where no move has been played yet: hence
    // the null move and the number 0.
    EXPECT_EQ(driver.text(matches::TextCoup), moveLine(kKeys, record, nullptr, 0, record.moves.size()));
    ASSERT_EQ(driver.press(matches::BtnDernier), PressResult::Pressed);
    EXPECT_EQ(driver.text(matches::TextCoup),
              moveLine(kKeys, record, &whole.moves.back(), record.moves.size(), record.moves.size()));
}

// Closing, or opening the match again, while the engine is at work leaves nothing of that review behind.
TEST_F(MatchesScreenReview, ClosedOrOpenedAgainMidwayTheReviewStartsOver) {
    ASSERT_EQ(driver.press(matches::ligne(1)), PressResult::Pressed);
    driver.frames(3);
    EXPECT_EQ(driver.text(matches::TextCoup), progress(3));
    ASSERT_EQ(driver.press(matches::BtnFermerRevue), PressResult::Pressed);
    // Enough frames for the whole review to end if it were still running: it must neither go on
    // nor bring the panel back.
    driver.frames(record.moves.size() + 2);
    EXPECT_FALSE(driver.visible(matches::PanelRevue));
    EXPECT_TRUE(driver.visible(matches::ligne(1)));

    ASSERT_EQ(driver.press(matches::ligne(1)), PressResult::Pressed);
    EXPECT_EQ(driver.text(matches::TextCoup), progress(0));
    driver.frames(2);
    // The back key is the second way out of the review, and must stop it just as the close button
    // does.
    driver.back();
    EXPECT_FALSE(driver.visible(matches::PanelRevue));
    ASSERT_EQ(driver.press(matches::ligne(1)), PressResult::Pressed);
    EXPECT_EQ(driver.text(matches::TextCoup), progress(0));
    // One frame for each move is needed again, since the moves reviewed before closing do not
    // count.
    driver.frames(record.moves.size());
    EXPECT_EQ(driver.press(matches::BtnAvancer), PressResult::Pressed);
    EXPECT_EQ(driver.text(matches::TextPrecision), accuracyLine(kKeys, record, history::reviewMatch(record)));
}

} // namespace
} // namespace semailles::frontend
