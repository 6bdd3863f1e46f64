// A match's booking with the game's progress wiring, killed at each of its writes: the victory, the
// score, the gold, the quest it finishes and the opening of Master are stored all together or not at all.
#include "app/game/progress_wiring.h"
#include "end_positions.h"
#include "match_fixture.h"
#include "platform/headless/crashing_settings_store.h"
#include "progress/quests/quetes_du_moteur.h"
#include "progress/settings_keys.h"

#include <memory>

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::Side;

// A won match against the computer, at level 5, whose win finishes "win 10 matches in NdiriNaMo" in slot 3.
class WonMatch {
  public:
    explicit WonMatch(std::int64_t killedAt) : driver_(options(killedAt)) {
        app::wireProgress(engine(), SEMAILLES_SOURCE_ASSETS);
        progress::QuetesDuMoteur quetes(engine());
        quetes.gestion.initialiserFichierQuetes();
        quetes.gestion.ecrireListe(quetes.gestion.verificationJournaliere().liste);
        settings_->setInt(keys::idQuete3, 12);
        settings_->setInt("q13", 9);
        settings_->setInt(keys::nbGold, 20);
        settings_->setInt(keys::nombreVictoire, 4);
        settings_->setInt(keys::nombreDefaite, 2);
        settings_->setInt(keys::niveauIa, 5);
    }

    platform::Engine& engine() { return driver_.engine(); }
    platform::CrashingSettingsStore& settings() { return *settings_; }

    ::testing::AssertionResult start() {
        auto started = demarrerMatch(driver_, Premier::Humain);
        if (!started) return started;
        driver_.frames(1);
        poserPosition(engine(), positions::kGagnant, positions::kBotBloque);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult play() {
        if (driver_.press(board::holeName(Side::Humain, {0, 7}) + "V") != platform::PressResult::Pressed)
            return ::testing::AssertionFailure() << "the hole cannot be touched";
        if (!driver_.advanceUntil([&] { return engine().state<PartieState>().partieTerminee; }, 30))
            return ::testing::AssertionFailure() << "the match does not end";
        driver_.advance(1);
        return ::testing::AssertionSuccess();
    }

  private:
    platform::HeadlessOptions options(std::int64_t killedAt) {
        auto store = std::make_unique<platform::CrashingSettingsStore>(killedAt);
        settings_ = store.get();
        platform::HeadlessOptions options;
        options.settings = std::move(store);
        return options;
    }

    platform::CrashingSettingsStore* settings_ = nullptr;
    platform::HeadlessDriver driver_;
};

// The keys whose value the booking changes, compared on the disk.
bool sameOn(const platform::MemorySettingsStore& a, const platform::MemorySettingsStore& b,
            const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const platform::SettingValue* x = a.find(key);
        const platform::SettingValue* y = b.find(key);
        if ((x == nullptr) != (y == nullptr) || (x != nullptr && *x != *y)) return false;
    }
    return true;
}

TEST(BookingKilled, AtAnyWriteTheWinItsGoldAndItsQuestAreStoredTogether) {
    WonMatch clean(0);
    ASSERT_TRUE(clean.start());
    const platform::MemorySettingsStore before = clean.settings().disk();
    const std::int64_t start = clean.settings().writes();
    ASSERT_TRUE(clean.play());
    const platform::MemorySettingsStore after = clean.settings().disk();
    ASSERT_EQ(after.getInt(keys::nombreVictoire), 5);
    ASSERT_EQ(after.getInt(keys::nbGold), 20 + 10 + 250) << "the win and the quest";
    ASSERT_EQ(after.getInt(keys::idQuete3), -1);
    ASSERT_TRUE(after.hasKey(keys::maitreDebloque));

    // What the booking changes; the hint's gauge rises after each of the player's moves, the last one too,
    // on its own.
    std::vector<std::string> booked;
    for (const std::string& key : after.keys())
        if (!sameOn(before, after, {key}) && key != keys::jaugeHumain) booked.push_back(key);
    for (const std::string& key : before.keys())
        if (!after.hasKey(key)) booked.push_back(key);
    ASSERT_GE(booked.size(), 5u);

    for (std::int64_t k = start + 1; k <= clean.settings().writes(); ++k) {
        WonMatch killed(k);
        ASSERT_TRUE(killed.start());
        ASSERT_EQ(killed.settings().writes(), start);
        ASSERT_TRUE(killed.play());
        const auto& disk = killed.settings().disk();
        EXPECT_TRUE(sameOn(disk, before, booked) || sameOn(disk, after, booked))
            << "killed at write " << k << " of " << start + 1 << " to " << clean.settings().writes()
            << ": " << disk.getInt(keys::nombreVictoire) << " wins, " << disk.getInt(keys::nbGold) << " gold, slot 3 "
            << disk.getInt(keys::idQuete3);
    }
}

} // namespace
} // namespace semailles::match::testing
