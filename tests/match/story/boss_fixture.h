#pragma once

#include "../match_fixture.h"
#include "../recording_hooks.h"

#include "match/kinds/aventure_state.h"
#include "match/kinds/boss.h"
#include "match/kinds/traitements_partages_mode_aventure.h"
#include "match/scene/boss_scenes.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

#include <memory>

namespace semailles::match::testing {

// A boss's match scene on virtual time, configured as the story dashboard launches it, with every hook
// recording.
class BossFixture : public MatchFixture {
  protected:
    std::shared_ptr<RecordingAchievements> achievements = std::make_shared<RecordingAchievements>();
    std::shared_ptr<RecordingLeaderboards> leaderboards = std::make_shared<RecordingLeaderboards>();
    std::shared_ptr<RecordingQuests> quests = std::make_shared<RecordingQuests>();
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::shared_ptr<Counting> counting = std::make_shared<Counting>();

    void SetUp() override {
        auto& hooks = engine().state<MatchHooks>();
        hooks.achievements = achievements;
        hooks.leaderboards = leaderboards;
        hooks.quests = quests;
        hooks.sounds = device;
        hooks.scenes = device;
        hooks.screen = device;
        hooks.profile = counting;
        hooks.statistics = counting;
    }

    // Loads the boss's scene with the given side starting; `tirages` are the integer draws that follow.
    void demarrerBoss(const Boss& boss, Premier premier, std::initializer_list<int> tirages = {}) {
        registerBossScenes(engine());
        auto& c = config();
        c.match = match::MatchSpec::bossOf(boss.plan);
        c.planChoisi = boss.plan;
        c.modeChoisi = boss.mode;
        driver.random().queueInt(0);
        driver.random().queueInt(static_cast<int>(premier));
        for (int t : tirages)
            driver.random().queueInt(t);
        ASSERT_TRUE(driver.loadScene(std::string(boss.scene)));
        debut = driver.now();
        driver.frames(1);
    }

    AventureState& aventure() { return engine().state<AventureState>(); }
    TraitementsPartagesModeAventure& effets() { return *aventure().effets; }

    // The computer's holes whose count the player cannot see.
    int trousCaches() {
        int n = 0;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c)
                if (!cote(board::Side::Bot).trou({r, c})->textnbPion->gameObject().activeInHierarchy()) ++n;
        return n;
    }

    // The first hole of the player's that can be played, in scan order.
    board::HoleCoord premierJouable() {
        const board::HalfBoard h = plateau(board::Side::Humain);
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c)
                if (h.at(r, c) >= 2) return {r, c};
        return {0, 0};
    }
};

} // namespace semailles::match::testing
