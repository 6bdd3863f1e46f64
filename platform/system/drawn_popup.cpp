/*
 * Builds a pop-up as a tree of game objects in the engine's persistent scene and reports how it
 * ended. show() stores the callback and keeps a pointer to the cover, which is the root of the
 * tree and also the mark that a pop-up is up. The buttons and the back key all end in close(),
 * which destroys the tree and hands the callback a button index or kDismissed.
 */
#include "platform/system/drawn_popup.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

#include <algorithm>

namespace semailles::platform {

namespace {

constexpr Color kInk{0.23f, 0.13f, 0.06f, 1};

// Dismisses the pop-up on the back key.
class PopupBackKey final : public Component {
  public:
    explicit PopupBackKey(std::function<void()> dismiss) : dismiss_(std::move(dismiss)) {}
    void update() override {
        if (engine().input().backPressed()) dismiss_();
    }

  private:
    std::function<void()> dismiss_;
};

Text& addText(GameObject& parent, const std::string& name, const std::string& text, Vec3 at, Vec2 size,
              float font) {
    auto& object = parent.createChild(name);
    object.transform.position = at;
    object.transform.size = size;
    auto& label = object.addComponent<Text>(text);
    label.fontSize = font;
    label.color = kInk;
    return label;
}

} // namespace

bool DrawnPopup::showing() const {
    return shown_ != nullptr;
}

// A pop-up already up is closed before the new callback is stored, so the old callback, not the
// new one, receives kDismissed.
void DrawnPopup::show(PopupRequest request, Closed closed) {
    if (shown_) close(kDismissed); // one at a time: the newer one replaces it
    closed_ = std::move(closed);
    auto& cover = engine_.persistentScene().createObject(kObject);
    cover.sortOrder = 900; // over every screen, under the loading screen
    cover.transform.position = {640, 360, 0};
    cover.transform.size = {1280, 720};
    cover.addComponent<Image>().color = {0, 0, 0, 0.55f};
    cover.addComponent<PopupBackKey>([this] { close(kDismissed); });

    auto& panel = cover.createChild("PopupPanel");
    panel.transform.size = {820, 420};
    panel.addComponent<Image>("ui/panel");
    addText(panel, "PopupTitle", "<b>" + request.title + "</b>", {0, -150, 0}, {720, 56}, 34);
    addText(panel, "PopupMessage", request.message, {0, -40, 0}, {720, 150}, 26);

    // Labels after the third are ignored. With no label the loop is skipped and only the back key
    // is left to dismiss the pop-up.
    const std::size_t count = std::min<std::size_t>(request.buttons.size(), 3);
    const float width = count == 3 ? 236 : 280;
    for (std::size_t i = 0; i < count; ++i) {
        auto& button = panel.createChild("PopupButton" + std::to_string(i + 1));
        // Centres the row on the panel: three buttons get -1, 0 and 1, so x is -252, 0 and 252
        // (236 + 16 apart); two get -0.5 and 0.5, so x is -148 and 148.
        const float offset = static_cast<float>(i) - static_cast<float>(count - 1) / 2;
        button.transform.position = {offset * (width + 16), 130, 0};
        button.transform.size = {width, 64};
        button.addComponent<Image>("ui/button");
        addText(button, button.name() + "Text", request.buttons[i], {0, 0, 0}, {width - 12, 64},
                count == 3 ? 21 : 24);
        // The callback receives the index from 0, while the object names count from 1.
        const int index = static_cast<int>(i);
        button.addComponent<Button>().onClickHandlers.addListener([this, index] { close(index); });
    }
    shown_ = &cover;
}

void DrawnPopup::close(int button) {
    if (!shown_) return;
    shown_->destroy();
    shown_ = nullptr;
    closedAtFrame_ = engine_.frameCount();
    // The callback is moved out and the members cleared before it runs, so it can itself call
    // show() without its new pop-up being wiped here.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(button);
}

} // namespace semailles::platform
