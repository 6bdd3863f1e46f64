/*
 * Turns the active scene into a text screen, and typed lines into touches and keys queued for the
 * engine. Each render walks the object tree and fills the table from number to object in which a
 * typed number is then looked up, so a number means what the latest render listed. The table holds
 * bare pointers, so handleLine counts on a render since the last frame, which show() makes. Typing
 * into a field spans two frames: the tap and the erasing go first, the text and Enter follow from
 * show().
 */
#include "app/game/terminal/text_front_end.h"

#include "app/game/terminal/board_view.h"
#include "app/game/terminal/swipe.h"
#include "app/game/terminal/text_captions.h"
#include "app/game/terminal/turn_line.h"
#include "frontend/chat/match_chat.h"
#include "frontend/lang/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_dispatch.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/markup.h"

#include <algorithm>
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
    // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9, so C3
    // counts, A9 does not, and the result is 1.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace

// Where a screen is listed, and the word that marks a control that cannot be used now.
struct TextFrontEnd::Listing {
    std::ostream& screen;
    std::string off;
};

// Goes depth first, a parent before its children. An object that is inactive or shown with the
// board hides its whole subtree; insideButton goes down with the recursion so that the labels of a
// button or field are not listed a second time.
void TextFrontEnd::collect(GameObject& object, Listing& listing, bool insideButton) {
    if (!object.activeSelf() || belongsToBoard(object) || isSideTotal(object)) return;
    auto* button = object.getComponent<Button>();
    std::ostream& screen = listing.screen;
    auto shown = [&] {
        const std::size_t number = numberOf(object);
        if (buttons_.size() < number) buttons_.resize(number, nullptr);
        buttons_[number - 1] = &object;
        return number;
    };
    // The field is tested first, so an object with both components is listed as a field; a
    // disabled field falls through to the tests below.
    if (auto* field = object.getComponent<InputField>(); field && field->enabled()) {
        const std::size_t number = shown();
        screen << "  [" << number << "] " << (field->placeholder.empty() ? object.name() : field->placeholder)
               << ": " << field->displayText() << (field->interactable ? "" : " " + listing.off) << "   (type: "
               << number << " ...)\n";
        insideButton = true;
    } else if (button && button->enabled()) {
        // A button under a panel cannot be touched: it is not offered until the panel goes.
        if (selectableAt(raycast(engine_, object.worldPosition())) == button) {
            const std::size_t number = shown();
            screen << "  [" << number << "] " << buttonCaption(object)
                   << (button->interactable ? "" : " " + listing.off) << "\n";
        }
        // Set for a covered button too, or its caption would turn up as a loose text.
        insideButton = true;
    } else if (auto* label = object.getComponent<Text>(); label && !insideButton && label->color.a > 0 &&
                                                          !label->text.empty()) {
        screen << numberWithMeaning(object.engine(), object.name(), plainText(label->text)) << "\n";
    }
    for (const auto& child : object.children()) collect(*child, listing, insideButton);
}

// Numbers start at 1 and are not given back within a scene: if control 2 of three goes, 3 keeps
// its number and a newcomer gets 4.
std::size_t TextFrontEnd::numberOf(const GameObject& control) {
    const auto found = std::find(numbered_.begin(), numbered_.end(), &control);
    if (found != numbered_.end()) return static_cast<std::size_t>(found - numbered_.begin()) + 1;
    numbered_.push_back(&control);
    return numbered_.size();
}


std::string TextFrontEnd::render() {
    std::ostringstream screen;
    if (numberedScene_ != &engine_.activeScene()) {
        numberedScene_ = &engine_.activeScene();
        numbered_.clear();
    }
    // Forgets the controls but keeps the size: a number whose control is not listed again stays
    // null, and handleLine refuses it.
    buttons_.assign(buttons_.size(), nullptr);
    screen << renderBoard(engine_) << turnLine(engine_);
    Listing listing{screen, text("game.terminal.inactif")};
    for (GameObject* root : engine_.rootsInDrawOrder()) collect(*root, listing, false);
    return screen.str();
}

void TextFrontEnd::show() {
    typingQueued_ = false; // a frame has run since: the game has it
    // A text set by handleLine after frame 1 is queued here after frame 2, and typingQueued_ falls
    // after frame 3; ready() is false until then, which holds back the next command.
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
    // The first screen is printed at once. changedAt_ keeps the time of the first difference, not
    // the latest, so under an endless animation a lasting change seen at 10.0 s is printed by the
    // first frame at 11.0 s or later.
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
        say(text("game.terminal.aide"));
        say(text("game.terminal.glisser"));
        if (auto* chat = frontend::chatOnScreen(engine_); chat && frontend::shows(chat->access()))
            say(text("game.terminal.chat"));
        return;
    }
    if (line.starts_with("chat ") || line.starts_with("chat-phrase ")) {
        chat(line);
        return;
    }
    if (line == "swipe left" || line == "swipe right") {
        queueSwipe(engine_.input(), line == "swipe left");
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
        touchHole(*hole);
        return;
    }
    // Accepts "3" and "3 Anna". "3x" stops at a character that is no space, "0" would have no
    // entry at number - 1, and a null entry is a control not shown now: these are refused.
    std::size_t number = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    bool withText = end != line.data() + line.size() && *end == ' ';
    if (error != std::errc{} || (end != line.data() + line.size() && !withText) || number == 0 ||
        number > buttons_.size() || !buttons_[number - 1]) {
        say(text("game.terminal.commandeinconnue") + " " + line);
        return;
    }
    GameObject& control = *buttons_[number - 1];
    auto* field = control.getComponent<InputField>();
    if (withText && !field) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
        say(std::string("[").append(std::to_string(number)).append("] ").append(text("game.terminal.bouton")));
        return;
    }
    tap(control.worldPosition());
    if (field && withText) {
        // Empties the field now; the text and Enter follow on the next frame, since a frame's
        // typed text reaches the field before its keys.
        for (std::size_t i = characters(field->text); i > 0; --i) engine_.input().queueKey(Key::Backspace);
        // `end` is at the space, so "3 Anna" gives "Anna". "3 " gives an empty text, which still
        // counts as set: the field is emptied and Enter follows.
        textToType_ = std::string(end + 1, line.data() + line.size());
    }
}

void TextFrontEnd::chat(const std::string& line) {
    frontend::MatchChat* chat = frontend::chatOnScreen(engine_);
    if (!chat || chat->access() == frontend::ChatAccess::NoRoom) {
        say(text("game.terminal.commandeinconnue") + " " + line);
        return;
    }
    std::optional<frontend::ChatRefusal> refused;
    if (line.starts_with("chat ")) {
        refused = chat->sendText(line.substr(5));
    } else {
        const std::string n = line.substr(12);
        int phrase = 0;
        auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), phrase);
        if (error != std::errc{} || end != n.data() + n.size()) {
            say(text("game.terminal.commandeinconnue") + " " + line);
            return;
        }
        // Phrases are typed from 1 and sent from 0: "chat-phrase 3" sends 2.
        refused = chat->sendPhrase(phrase - 1);
    }
    if (refused) say(text(refused->key));
}

void TextFrontEnd::touchHole(const std::string& hole) {
    GameObject* shown = engine_.find(hole);
    if (!shown) {
        say(text("game.terminal.pasdetrou") + " " + hole);
        return;
    }
    // Asked before the touch target is looked at, so that the rules of the match give their reason
    // ahead of the state of the screen.
    if (const char* why = whyNotPlayable(engine_, hole)) {
        say(text(why));
        return;
    }
    // A match's hole is touched through its touch target, the hole's name and one more character.
    GameObject* target = engine_.findIncludingInactive(hole + "V");
    // An inactive target is found too, so a missing one (the hole itself is tapped) differs from
    // one switched off (reported as not its turn). An active target is tapped when the raycast at
    // its position meets its own Selectable; otherwise it is reported as covered.
    const Vec2 at = (target ? target : shown)->worldPosition();
    if (!target || (target->activeInHierarchy() && selectableAt(raycast(engine_, at)) == target->getComponent<Selectable>())) {
        tap(at);
        return;
    }
    say(text(target->activeInHierarchy() ? "game.terminal.couvert" : "game.terminal.pastontour"));
}

void TextFrontEnd::say(const std::string& line) { out_ << line << "\n> " << std::flush; }

std::string TextFrontEnd::text(const char* key) const { return frontend::Lang::Get(engine_, key); }

void TextFrontEnd::tap(Vec2 at) {
    engine_.input().queueTouch({0, TouchPhase::Began, at, 1});
    engine_.input().queueTouch({0, TouchPhase::Ended, at, 1});
}

} // namespace semailles::app
