#pragma once

#include <functional>
#include <string>
#include <vector>

namespace semailles::platform {

struct PopupRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons; // one to three captions, in order
};

// A modal pop-up: nothing behind it can be touched until it closes.
class ModalPopup {
  public:
    // Reported when the pop-up closes: the index of the button pressed, or kDismissed.
    using Closed = std::function<void(int button)>;
    static constexpr int kDismissed = -1;

    virtual ~ModalPopup() = default;
    virtual void show(PopupRequest request, Closed closed) = 0;
    virtual bool showing() const = 0;
};

} // namespace semailles::platform
