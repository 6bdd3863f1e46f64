// The quest panel read and used in the terminal front end.
#include "app/game/progress_wiring.h"
#include "app/game/terminal/text_front_end.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/quests/panneau_quetes.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace semailles::app {
namespace {

using namespace platform;

// Runs the quest panel through the terminal front end, without the rest of the game. The language
// source and the progress services are set up first, then a bare scene holding only the panel is
// loaded. The front end prints the screen to a string stream, takes a typed number as a button
// press, and prints again; the checks search that stream.
TEST(QuestPanelInTheTerminal, TheCardsAreReadAsTextAndTheButtonsByNumber) {
    HeadlessDriver driver;
    auto& lang = driver.engine().provide<frontend::LangResources>();
    lang.readFile = frontend::langFolderReader(std::string(SEMAILLES_SOURCE_ASSETS) + "/lang");
    // Fixes the language, since the expected strings below are French.
    lang.deviceLanguage = [] { return std::string("French"); };
    wireProgress(driver.engine(), SEMAILLES_SOURCE_ASSETS);
    driver.engine().registry().add("HubTest", [](Scene& scene) {
        auto& root = scene.createObject("Hub");
        // Centred at 640, 360 with a size of 1280 by 720, the root spans 0 to 1280 and 0 to 720.
        root.transform.position = {640, 360, 0};
        root.transform.size = {1280, 720};
        frontend::construirePanneauQuetes(root);
    });
    ASSERT_TRUE(driver.loadScene("HubTest"));
    std::ostringstream out;
    TextFrontEnd front(driver.engine(), out);
    front.show();
    EXPECT_NE(out.str().find("[1] Quêtes"), std::string::npos) << out.str();

    // The number that the first printout gave to the Quêtes button.
    front.handleLine("1");
    driver.advance(4); // the three cards spin in
    front.show();
    // The stream is not cleared between the two calls to show, so this holds both printouts.
    const std::string screen = out.str();
    EXPECT_NE(screen.find("Capturez 1 000 graines dans des parties sur cet appareil\n0/1000"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Capturez 100 graines contre l'ordinateur\n0/100"), std::string::npos);
    EXPECT_NE(screen.find("Gagnez 3 parties en ligne sur la disposition Standard\n0/3"), std::string::npos);
    EXPECT_NE(screen.find("] Retour"), std::string::npos);
}

} // namespace
} // namespace semailles::app
