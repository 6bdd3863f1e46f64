// The trace tells a script driving the window where each button shows, as it shows.
#include "app/game/match_trace.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/picture_turn.h"
#include "platform/engine/ui/button.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace semailles::app {
namespace {

using namespace platform;

struct MatchTraceTest : ::testing::Test {
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "match_trace_test.trace";
    HeadlessDriver driver;

    void SetUp() override {
        std::filesystem::remove(file);
        driver.engine().registry().add("Ecran", [](Scene& scene) { bouton(scene.createObject("Boite"), "BtnOk", 640, 600); });
        ASSERT_TRUE(driver.loadScene("Ecran"));
        ASSERT_TRUE(startMatchTrace(driver.engine(), file.string()));
        driver.frames(2);
    }
    static GameObject& bouton(GameObject& parent, const char* name, float x, float y) {
        auto& b = parent.createChild(name);
        b.transform.position = {x, y, 0};
        b.transform.size = {100, 50};
        b.addComponent<Button>();
        return b;
    }
    // The trace's lines since the last call.
    std::string nouveau() {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        std::string text = all.str().substr(lu_);
        lu_ += text.size();
        return text;
    }
    std::size_t lu_ = 0;
};

TEST_F(MatchTraceTest, ListsAButtonAgainWhenItMovesComesOrThePictureTurns) {
    EXPECT_EQ(nouveau(), "screen Ecran\nbutton BtnOk 640 600\n");
    driver.frames(3);
    EXPECT_EQ(nouveau(), "") << "nothing again while nothing moves";

    driver.engine().find("BtnOk")->transform.position = {300, 500, 0}; // the box's button moves
    driver.frames(1);
    EXPECT_EQ(nouveau(), "button BtnOk 300 500\n");

    bouton(*driver.engine().find("Boite"), "BtnPlus", 100, 100); // a panel built as it opens
    driver.frames(1);
    EXPECT_EQ(nouveau(), "button BtnPlus 100 100\n");

    turnPicture(driver.engine(), true); // the blue player's picture, half a turn round
    driver.frames(1);
    EXPECT_EQ(nouveau(), "button BtnOk 980 220\nbutton BtnPlus 1180 620\n");
}

} // namespace
} // namespace semailles::app
