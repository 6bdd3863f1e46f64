#include "app/game/terminal/text_front_end.h"

#include "app/game/terminal/board_view.h"
#include "app/game/terminal/text_captions.h"
#include "app/game/terminal/turn_line.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/markup.h"

#include <charconv>
#include <ostream>
#include <sstream>

namespace semailles::app {

using namespace platform;

namespace {

// A known button's caption first: a picture button's own mark ("?") says less than a word.
std::string buttonCaption(const GameObject& object) {
    if (auto caption = pictureButtonCaption(object.engine(), object.name())) return *caption;
    std::vector<Text*> labels;
    object.collectInChildren(labels, false);
    for (Text* label : labels)
        if (!label->text.empty()) return plainText(label->text);
    return object.name();
}

// Characters, not bytes, of a UTF-8 text.
std::size_t characters(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

void collect(GameObject& object, std::ostream& screen, std::vector<GameObject*>& buttons, bool insideButton) {
    if (!object.activeSelf() || belongsToBoard(object) || isSideTotal(object)) return;
    auto* button = object.getComponent<Button>();
    if (auto* field = object.getComponent<InputField>(); field && field->enabled()) {
        buttons.push_back(&object);
        screen << "  [" << buttons.size() << "] " << (field->placeholder.empty() ? object.name() : field->placeholder)
               << ": " << field->displayText() << (field->interactable ? "" : " (off)") << "   (type: "
               << buttons.size() << " your text)\n";
        insideButton = true;
    } else if (button && button->enabled()) {
        buttons.push_back(&object);
        screen << "  [" << buttons.size() << "] " << buttonCaption(object) << (button->interactable ? "" : " (off)")
               << "\n";
        insideButton = true;
    } else if (auto* label = object.getComponent<Text>(); label && !insideButton && label->color.a > 0 &&
                                                          !label->text.empty()) {
        screen << numberWithMeaning(object.engine(), object.name(), plainText(label->text)) << "\n";
    }
    for (const auto& child : object.children()) collect(*child, screen, buttons, insideButton);
}

} // namespace

std::string TextFrontEnd::render() {
    std::ostringstream screen;
    buttons_.clear();
    screen << renderBoard(engine_) << turnLine(engine_);
    for (GameObject* root : engine_.rootsInDrawOrder()) collect(*root, screen, buttons_, false);
    return screen.str();
}

void TextFrontEnd::show() {
    typingQueued_ = false; // a frame has run since: the game has it
    if (textToType_) {
        engine_.input().queueText(*textToType_);
        engine_.input().queueKey(Key::Enter);
        textToType_.reset();
        typingQueued_ = true;
    }
    std::string screen = render();
    if (screen == shown_) {
        changedAt_.reset();
        return;
    }
    // While something moves, wait for it to settle (or for a second to pass) rather than
    // print every step of it.
    if (!changedAt_) changedAt_ = engine_.realNow();
    bool settled = shown_.empty() || engine_.tweens().count() == 0 ||
                   engine_.realNow() - *changedAt_ >= toMicros(1);
    if (!settled) return;
    changedAt_.reset();
    shown_ = screen;
    out_ << "\n" << screen << "> " << std::flush;
}

void TextFrontEnd::handleLine(const std::string& line) {
    if (line == "quit") {
        engine_.requestQuit();
        return;
    }
    if (line == "back") {
        engine_.input().queueKey(Key::Back);
        return;
    }
    if (line == "help" || line.empty()) {
        out_ << "commands: a button's number, a field's number and text, a hole (TrouH03, or h 0 3 / ia 1 7: side, row, column), "
                "double (a double tap: fast play in a match, once bought), back, quit, help\n> "
             << std::flush;
        return;
    }
    if (line == "double") {
        // Off the picture, so that it reaches whatever watches for double taps and no button.
        const Vec2 nowhere{-100, -100};
        engine_.input().queueTouch({0, TouchPhase::Began, nowhere, 2});
        engine_.input().queueTouch({0, TouchPhase::Ended, nowhere, 2});
        return;
    }
    if (auto hole = holeInCommand(line)) {
        if (GameObject* object = engine_.find(*hole)) {
            tap(object->worldPosition());
        } else {
            out_ << "no hole " << *hole << " on this screen\n> " << std::flush;
        }
        return;
    }
    std::size_t number = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    bool withText = end != line.data() + line.size() && *end == ' ';
    if (error != std::errc{} || (end != line.data() + line.size() && !withText) || number == 0 ||
        number > buttons_.size()) {
        out_ << "no such command: " << line << " (type help)\n> " << std::flush;
        return;
    }
    GameObject& control = *buttons_[number - 1];
    auto* field = control.getComponent<InputField>();
    if (withText && !field) {
        out_ << "[" << number << "] is a button: type its number alone\n> " << std::flush;
        return;
    }
    tap(control.worldPosition());
    if (field && withText) {
        // Empties the field now; the text and Enter follow on the next frame, since a frame's
        // typed text reaches the field before its keys.
        for (std::size_t i = characters(field->text); i > 0; --i) engine_.input().queueKey(Key::Backspace);
        textToType_ = std::string(end + 1, line.data() + line.size());
    }
}

void TextFrontEnd::tap(Vec2 at) {
    engine_.input().queueTouch({0, TouchPhase::Began, at, 1});
    engine_.input().queueTouch({0, TouchPhase::Ended, at, 1});
}

} // namespace semailles::app
