#pragma once

#include "platform/engine/component.h"
#include "platform/engine/scene.h"

#include <memory>
#include <string>

namespace semailles::platform {
class GameObject;
class Image;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

// The loading screen that covers every scene change.
class LoadLevel : public platform::Component {
  public:
    LoadLevel() = default;
    LoadLevel(platform::GameObject* screen, platform::Image* indicator, platform::Text* label)
        : loadingScreen(screen), loadingIndicator(indicator), loadingLabel(label) {}

    platform::GameObject* loadingScreen = nullptr;
    platform::Image* loadingIndicator = nullptr;
    platform::Text* loadingLabel = nullptr;
    bool active = false;
    std::shared_ptr<platform::SceneLoad> operation;

    // Degrees by which the indicator turns each frame while a load runs.
    static constexpr float incrementRotation = -10;

    void awake() override;
    void update() override;
    // The indicator turns only while a load runs: at rest the screen needs no frame from it.
    platform::Micros updateDue() const override;
    void ChargementScene(const std::string& nom);
    // Opens the privacy policy in the browser.
    void privatePolicy();

  private:
    platform::Routine load(std::string nom);
};

} // namespace semailles::frontend
