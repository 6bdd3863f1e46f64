#pragma once

#include "platform/services/modal_popup.h"
#include "platform/services/vibration.h"
#include "platform/services/web_pages.h"

#include <optional>
#include <string>
#include <vector>

namespace semailles::platform {

// Keeps the addresses it was asked to open.
class RecordingWebPages final : public WebPages {
  public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Keeps the pop-up shown until a test answers it.
class RecordingPopup final : public ModalPopup {
  public:
    void show(PopupRequest request, Closed closed) override {
        shown = std::move(request);
        closed_ = std::move(closed);
    }
    bool showing() const override { return static_cast<bool>(closed_); }
    // Closes the pop-up by a button, or kDismissed.
    void answer(int button) {
        auto closed = std::move(closed_);
        closed_ = nullptr;
        if (closed) closed(button);
    }
    std::optional<PopupRequest> shown;

  private:
    Closed closed_;
};

class RecordingVibration final : public Vibration {
  public:
    void vibrate() override { ++count; }
    int count = 0;
};

} // namespace semailles::platform
