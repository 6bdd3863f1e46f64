#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/virtual_time.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace semailles::platform {
class Engine;
class GameObject;
class Scene;
} // namespace semailles::platform

namespace semailles::app {

// The game in a terminal: each screen as its visible texts and numbered buttons, commands read
// line by line.
class TextFrontEnd {
  public:
    TextFrontEnd(platform::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

    // Prints the screen when it has changed and settled (no animation running, or one running
    // for a second already). Called after every frame.
    void show();
    // A button's number, a field's number and the text to put in it, a hole (by name or side and
    // coordinates), "double" (a double tap), "back", "quit" or "help".
    void handleLine(const std::string& line);
    // False while a command still has input to hand to the game on the next frame.
    bool ready() const { return !textToType_ && !typingQueued_; }
    // The screen as it would be printed now, settled or not.
    std::string screen() { return render(); }

  private:
    struct Listing;
    void collect(platform::GameObject& object, Listing& listing, bool insideButton);
    std::string render();
    void tap(platform::Vec2 at);
    // Touches the hole when a finger could; otherwise says why not.
    void touchHole(const std::string& hole);
    // "chat TEXT" or "chat-phrase N": a line in the match's chat, or why it cannot be written.
    void chat(const std::string& line);
    // A control's number on this screen: the same for as long as the screen lasts, however the
    // controls around it come and go.
    std::size_t numberOf(const platform::GameObject& control);
    void say(const std::string& line);
    std::string text(const char* key) const;

    platform::Engine& engine_;
    std::ostream& out_;
    std::string shown_;
    std::optional<platform::Micros> changedAt_;  // when the screen began to differ from shown_
    std::vector<platform::GameObject*> buttons_; // shown buttons and fields by their number less one; null: hidden
    std::vector<const platform::GameObject*> numbered_; // every control numbered on this screen, in order
    const platform::Scene* numberedScene_ = nullptr;
    std::optional<std::string> textToType_;      // for the field tapped on the last frame
    bool typingQueued_ = false;                  // handed to the game, not yet through a frame
};

} // namespace semailles::app
