#pragma once

#include "platform/services/modal_popup.h"

#include <cstdint>
#include <optional>

namespace semailles::platform {

class Engine;
class GameObject;

// The pop-up drawn by the game itself, over every screen and under the loading screen: a dim
// cover that takes every touch, a panel with the title and the message, and its buttons
// ("PopupButton1" to "PopupButton3"). The back key dismisses it.
class DrawnPopup final : public ModalPopup {
  public:
    explicit DrawnPopup(Engine& engine) : engine_(engine) {}
    void show(PopupRequest request, Closed closed) override;
    bool showing() const override;

    static constexpr const char* kObject = "Popup";

  private:
    void close(int button);

    Engine& engine_;
    GameObject* shown_ = nullptr;
    Closed closed_;
    std::optional<std::uint64_t> closedAtFrame_;
};

} // namespace semailles::platform
