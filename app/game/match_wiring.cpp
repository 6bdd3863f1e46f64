/*
 * Gives the match layer the parts of the game it calls through interfaces: text lookup, scene
 * changes, sounds and screen turning, each a small adapter around the engine. wireMatch first
 * registers and instantiates the root object that carries the loading screen, then registers the
 * match scene and its music part, and last stores the adapters in the engine's own state. The
 * adapters keep plain references, so the engine must outlive them.
 */
#include "app/game/match_wiring.h"

#include "frontend/audio/match_music.h"
#include "frontend/lang/lang.h"
#include "frontend/scenes/game_manager.h"
#include "frontend/scenes/load_level.h"
#include "frontend/scenes/loading_screen.h"
#include "frontend/scenes/scene_loading.h"
#include "match/scene/jeu_scene.h"
#include "match/seams/match_hooks.h"
#include "match/seams/text_lookup.h"
#include "platform/engine/engine.h"
#include "platform/engine/picture_turn.h"

#include <string>

namespace semailles::app {

using namespace platform;

namespace {

class LangTexts final : public match::TextLookup {
  public:
    explicit LangTexts(Engine& engine) : engine_(engine) {}
    std::string get(std::string_view key) const override { return frontend::Lang::Get(engine_, key); }

  private:
    Engine& engine_;
};

class PersistentLoader final : public match::SceneLoader {
  public:
    explicit PersistentLoader(Engine& engine) : engine_(engine) {}
    void ChargementScene(std::string_view nom) override { frontend::loadScene(engine_, std::string(nom)); }

  private:
    Engine& engine_;
};

class AudioEffects final : public match::SoundEffects {
  public:
    // One source is created here and reused for each sound; audio_ is declared before source_, so
    // it is already bound when createSource runs.
    explicit AudioEffects(Engine& engine) : audio_(engine.audio()), source_(audio_.createSource()) {}
    // The hooks in the engine's state share ownership of this object, so the audio service must
    // still exist when they let go of it.
    ~AudioEffects() override { audio_.destroySource(source_); }
    void play(std::string_view sound) override { audio_.playOneShot(source_, std::string(sound)); }

  private:
    AudioService& audio_;
    AudioSourceId source_;
};

// A desktop does not turn: the game turns its picture instead (window, screenshots, terminal).
class TurnedPicture final : public match::ScreenControl {
  public:
    explicit TurnedPicture(Engine& engine) : engine_(engine) {}
    // SDL keeps the screen saver off while the window is open.
    void garderEcranAllume() override {}
    void paysageGauche() override { turnPicture(engine_, false); }
    void paysageDroite() override { turnPicture(engine_, true); }

  private:
    Engine& engine_;
};

} // namespace

void wireMatch(Engine& engine) {
    engine.registry().addTemplate(frontend::kGameManagerTemplate, [](GameObject& root) {
        root.sortOrder = 1000; // the loading screen covers everything
        frontend::addLoadingScreen(root);
        root.addComponent<frontend::GameManager>();
    });
    // The template is found by its key, so it has to be registered before this call.
    engine.instantiate(frontend::kGameManagerTemplate);

    match::registerJeuScene(engine);
    // The match is built by match/, which knows nothing of the screens' music.
    engine.registry().addPart(match::kSceneJeu, frontend::kMatchMusicPart, frontend::addMatchMusic);

    engine.state<match::MatchTexts>().lookup = std::make_shared<LangTexts>(engine);
    // wireProgress fills the quests and profile members of this same state.
    auto& hooks = engine.state<match::MatchHooks>();
    hooks.scenes = std::make_shared<PersistentLoader>(engine);
    hooks.sounds = std::make_shared<AudioEffects>(engine);
    hooks.screen = std::make_shared<TurnedPicture>(engine);
}

} // namespace semailles::app
