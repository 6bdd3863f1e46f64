// The quest panel inside a bare hub scene, on virtual time and a fixed clock.
#include "frontend/audio/click_sound.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/quests/panneau_quetes.h"
#include "frontend/quests/quest_names.h"
#include "platform/headless/headless_driver.h"
#include "progress/files/save_cipher.h"
#include "progress/quests/quete_json.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;
using platform::PressResult;

std::optional<std::string> shippedQuetes() {
    std::ifstream in(SEMAILLES_QUETES_RESOURCE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs with the English texts and the shipped quests. The clock stands on 30 December 2026, the
// day the tests write as "30/12/2026" when they mark a slot as finished.
class QuestPanel : public ::testing::Test {
  protected:
    platform::HeadlessDriver driver{options()};

    static platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        o.now = {{2026, 12, 30}, 18, 0, 0};
        return o;
    }

    void SetUp() override {
        auto& engine = driver.engine();
        auto& lang = engine.provide<LangResources>();
        // The texts and the quest source are provided before the scene loads, because the quest
        // file is written at the hub's start, before the panel is opened.
        lang.readFile = langFolderReader(SEMAILLES_LANG_DIR);
        lang.deviceLanguage = [] { return std::string("English"); };
        engine.provide<progress::QuetesResource>().lire = shippedQuetes;
        engine.registry().add("HubTest", [](platform::Scene& scene) {
            auto& root = scene.createObject("Hub");
            root.transform.position = {640, 360, 0};
            root.transform.size = {1280, 720};
            root.createChild("Sons").addComponent<ClickSound>();
            construirePanneauQuetes(root);
        });
        ASSERT_TRUE(driver.loadScene("HubTest"));
    }

    // Reads the quests back from the saved file, not from the panel's memory. Each value() throws
    // if the file is absent or cannot be decrypted or parsed, so a bad save fails the test.
    std::vector<progress::Quete> fichier() {
        auto text = driver.files().read("quetes.json");
        return progress::quetesDuFichier(progress::DecryptString(text.value()).value()).value();
    }
    // Counts from the start of the test, over every opening of the panel: three cards on the first
    // day and one on the next give 4.
    int cardSounds() {
        int n = 0;
        for (const auto& e : driver.audio().events())
            n += e.action == platform::RecordingAudio::Action::PlayOneShot && e.clip == "sound6";
        return n;
    }
    // A card that has not come in yet is inactive, so the search has to include inactive objects.
    platform::GameObject& card(int slot) {
        return *driver.engine().findIncludingInactive(quests::carte(slot));
    }
    bool shown(int slot) { return driver.visible(quests::carte(slot)); }
};

TEST_F(QuestPanel, TheHubStartCreatesTheQuestFile) {
    EXPECT_EQ(driver.settings().getString(keys::initFichierQuetes), "done");
    EXPECT_EQ(fichier().size(), 26u);
    EXPECT_FALSE(driver.visible(quests::panelBlocageCarte));
}

TEST_F(QuestPanel, TheFirstOpeningSpinsTheThreeCardsInHalfASecondApart) {
    // The first card is in at once, the second at 0.5 s and the third at 1 s, each with its sound.
    ASSERT_EQ(driver.press(quests::BoutonQuetes), PressResult::Pressed);
    EXPECT_TRUE(driver.visible(quests::panelBlocageCarte));
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(driver.text(quests::numero(1)), "0");
    EXPECT_EQ(driver.text(quests::nbOr(1)), "300");
    EXPECT_EQ(driver.text(quests::description(1)), "Capture 1,000 seeds in matches on this device\n0/1000");
    EXPECT_EQ(cardSounds(), 1);
    // The map and its quest button are covered.
    EXPECT_EQ(driver.press(quests::BoutonQuetes), PressResult::Blocked);

    driver.advance(0.25);
    EXPECT_LT(card(1).transform.scale.x, 0.99f); // mid-turn
    driver.advance(0.25);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(3));
    // The second card is in, but quest 0 is not yet marked as under way in the file. By the time
    // the third card shows, all three are.
    EXPECT_FALSE(fichier()[0].isEncours);
    driver.advance(0.5);
    EXPECT_TRUE(shown(3));
    EXPECT_EQ(cardSounds(), 3);
    EXPECT_EQ(driver.text(quests::description(3)), "Win 3 online matches on the Standard layout\n0/3");
    for (int id : {0, 1, 2})
        EXPECT_TRUE(fichier()[static_cast<std::size_t>(id)].isEncours);
    EXPECT_FALSE(fichier()[3].isEncours);

    // Three seconds after the opening, the last card has had two seconds to turn. 2160 degrees are
    // six full turns, so each card ends facing the player at full width.
    driver.advance(2.0);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_FLOAT_EQ(card(slot).transform.rotation.y, 2160);
        EXPECT_NEAR(card(slot).transform.scale.x, 1, 1e-4);
    }
    ASSERT_EQ(driver.press(quests::BoutonFermerQuetes), PressResult::Pressed);
    EXPECT_FALSE(driver.visible(quests::panelBlocageCarte));
    EXPECT_FALSE(shown(1));
}

TEST_F(QuestPanel, LaterTheSameDayTheCardsShowAtOnceWithTheirProgress) {
    driver.press(quests::BoutonQuetes);
    driver.press(quests::BoutonFermerQuetes); // closed before the cards are in: the list is still written
    EXPECT_TRUE(fichier()[2].isEncours);
    // A finished slot has the id -1 and the date it was finished. With today's date it offers
    // nothing new yet.
    driver.settings().setInt(keys::idQuete3, -1);
    driver.settings().setString(keys::dateFinQuete3, "30/12/2026");
    driver.press(quests::BoutonQuetes);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_TRUE(shown(slot));
    // The one sound is that of the first opening: closing stopped the two cards still to come, and
    // cards shown at once make none.
    EXPECT_EQ(cardSounds(), 1);
    EXPECT_EQ(driver.text(quests::description(2)), "Capture 100 seeds against the computer\n0/100");
    EXPECT_EQ(driver.text(quests::description(3)),
              "Quest done! A new one comes tomorrow.") << "one slot done, its count gone";
    EXPECT_FALSE(driver.visible(quests::nbOr(3)));
    EXPECT_FALSE(driver.visible(quests::decorationEnCours(3)));
    EXPECT_TRUE(driver.visible(quests::decoration(3)));
}

TEST_F(QuestPanel, TheNextDayTheFinishedSlotsNewQuestSpinsInAfterTwoSeconds) {
    driver.press(quests::BoutonQuetes);
    driver.advance(3);
    driver.press(quests::BoutonFermerQuetes);
    driver.settings().setInt(keys::idQuete2, -1);
    driver.settings().setString(keys::dateFinQuete2, "30/12/2026");
    // Only 15 hours have passed since 18:00, but the calendar day has changed, and that is enough
    // for a new quest.
    driver.clock().set({{2026, 12, 31}, 9, 0, 0});

    driver.press(quests::BoutonQuetes);
    EXPECT_TRUE(shown(1) && shown(3));
    EXPECT_FALSE(shown(2));
    // On this opening the description comes without its count line, unlike the "0/1000" of the
    // first day.
    EXPECT_EQ(driver.text(quests::description(1)), "Capture 1,000 seeds in matches on this device");
    // Stopping at 1.99 s and then adding 0.01 pins the delay to two seconds, not just about that.
    driver.advance(1.99);
    EXPECT_FALSE(shown(2));
    driver.advance(0.01);
    EXPECT_TRUE(shown(2));
    // Quests 0, 1 and 2 were given out the day before, so the empty slot takes number 3.
    EXPECT_EQ(driver.text(quests::numero(2)), "3");
    EXPECT_EQ(driver.text(quests::description(2)), "Win a story match against the second or third boss");
    EXPECT_EQ(cardSounds(), 4);
    // The card shows before its quest is recorded: the file is marked, and the -1 of the slot
    // replaced by 3, half a second later.
    EXPECT_FALSE(fichier()[3].isEncours);
    driver.advance(0.5);
    EXPECT_TRUE(fichier()[3].isEncours);
    EXPECT_EQ(driver.settings().getInt(keys::idQuete2), 3);
}

} // namespace
} // namespace semailles::frontend
