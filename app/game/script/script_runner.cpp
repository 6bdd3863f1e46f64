/*
 * Reads a script line by line, carries each command out on the headless driver and prints what
 * came of it. run() hands each line to execute(), which parses it, has loadFirstScene() wire and
 * load the game when the command needs it, then picks the branch for the command's type. A failure
 * sets `failed_`, which is never cleared, and most failures let the script go on; a false from
 * execute() ends it. open() has to come before run(), or no game is wired and no scene loaded.
 */
#include "app/game/script/script_runner.h"

#include "app/game/hint_autoplay.h"
#include "app/game/match_trace.h"
#include "app/game/script/script_command.h"
#include "app/game/script/setting_value.h"
#include "frontend/chat/match_chat.h"
#include "frontend/lang/lang.h"
#include "app/game/terminal/swipe.h"
#include "app/game/terminal/text_front_end.h"
#include "frontend/accounts/liste_amis.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/markup.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_device.h"
#include "platform/sdl/screenshot.h"
#include "platform/services/device.h"
#include "platform/services/network_cut.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>
#include <utility>

namespace semailles::app {

using namespace platform;

namespace {

// The words for a press's result, success included, so that callers print it as it is and test the
// result itself for failure. The switch has no default, which lets a compiler point out a new
// enumerator; the last return serves a value outside the list.
std::string refusal(PressResult result) {
    switch (result) {
    case PressResult::Pressed:
        return "pressed";
    case PressResult::NotFound:
        return "refused: no such object on this screen";
    case PressResult::Hidden:
        return "refused: hidden";
    case PressResult::NotAControl:
        return "refused: not a control";
    case PressResult::NotInteractable:
        return "refused: disabled";
    case PressResult::Blocked:
        return "refused: covered by another object";
    }
    return "refused";
}

// Two decimals, rounded: 1.5 gives "1.50 s". snprintf cuts a text too long for the buffer instead
// of writing past it.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// Characters, not bytes, of a UTF-8 text.
std::size_t characters(const std::string& utf8) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted. "é" is C3 A9: C3 masked gives
    // C0 and counts, A9 masked gives 80 and does not, so the total is 1.
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace

// A non-null `wire_` means that the game is still to be wired. It is cleared on the first call
// whatever the outcome, so a call after a failure would return true with no scene loaded: the
// caller has to end the script at the first false.
bool ScriptRunner::loadFirstScene() {
    if (!wire_) return true;
    // Emptied before it is called, so the wiring runs at most once.
    std::exchange(wire_, nullptr)();
    const std::string scene = std::exchange(firstScene_, {});
    // Looked up after the wiring, which is what sets the game up in the engine. An unknown name
    // gets its own message instead of a wait for a scene that cannot come.
    if (!driver_.engine().registry().find(scene)) {
        out_ << "scene " << scene << ": no such scene\n";
        failed_ = true;
        return false;
    }
    if (driver_.loadScene(scene, 60)) return true;
    out_ << "scene " << scene << ": never loaded\n";
    failed_ = true;
    return false;
}

// One failure anywhere makes the result 1, even when the later commands succeed. An empty script
// gives 0 and never loads the game.
int ScriptRunner::run(std::istream& script) {
    std::string line;
    while (std::getline(script, line))
        if (!execute(line)) break;
    // execute() returns before its own flush on an unreadable line or a failed first load, so
    // those messages are flushed here at the latest.
    out_ << std::flush;
    return failed_ ? 1 : 0;
}

// Returns whether the script goes on, not whether the command succeeded: a refused press sets
// `failed_` and still returns true.
bool ScriptRunner::execute(const std::string& line) {
    using namespace command;
    ParsedLine parsed = parseScriptLine(line);
    if (!parsed.error.empty()) {
        out_ << "error: " << parsed.error << "\n";
        failed_ = true;
        return true;
    }
    // No error and no command: the line asks for nothing, and it does not load the game either.
    if (!parsed.command) return true;
    // These four work without the scene, so they leave the load pending. In a script of "set" then
    // "press", the value is stored first and the press then wires the game, which finds it there.
    const bool beforeTheGame = std::holds_alternative<command::Set>(*parsed.command) ||
                               std::holds_alternative<command::Setting>(*parsed.command) ||
                               std::holds_alternative<command::Autoplay>(*parsed.command) ||
                               std::holds_alternative<command::Quit>(*parsed.command);
    if (!beforeTheGame && !loadFirstScene()) return false;
    Engine& engine = driver_.engine();
    // Read after the first scene has loaded, so the virtual time spent loading is not part of the
    // "after" times printed below.
    const double started = driver_.now();
    // Prints the limit that was given, not the time measured, and `instead` says what was there
    // when the wait ended.
    auto timedOut = [&](const std::string& what, double within, const std::string& instead) {
        out_ << what << ": timed out after " << secondsText(within) << " (" << instead << ")\n";
        failed_ = true;
    };
    // Lets the quit branch end the script: a return inside the visitor leaves the visitor alone.
    bool goOn = true;
    std::visit(
        [&](auto& c) {
            using C = std::decay_t<decltype(c)>;
            // The tests are `if constexpr` because each command type has its own fields, and a
            // branch must compile for its own type only. An early return in a branch still reaches
            // the web pages, the quit check and the flush after the visit.
            if constexpr (std::is_same_v<C, Press>) {
                const PressResult result = driver_.press(c.name);
                out_ << "press " << c.name << ": " << refusal(result) << "\n";
                if (result != PressResult::Pressed) failed_ = true;
            } else if constexpr (std::is_same_v<C, Hole>) {
                // The hole's touch target when it has one: what a finger lands on.
                GameObject* hole = engine.find(c.name + "V");
                // Without a touch target the hole object itself gives the position.
                if (!hole) hole = engine.find(c.name);
                if (!hole) {
                    out_ << "hole " << c.name << ": refused: no such hole on this screen\n";
                    failed_ = true;
                } else {
                    // Taps a position instead of pressing by name, so the outcome says that the
                    // tap was made, not that the game accepted a move.
                    driver_.tap(hole->worldPosition());
                    out_ << "hole " << c.name << ": touched\n";
                }
            } else if constexpr (std::is_same_v<C, Type>) {
                GameObject* object = engine.find(c.name);
                auto* field = object ? object->getComponent<InputField>() : nullptr;
                if (!field) {
                    out_ << "type " << c.name << ": refused: no such field on this screen\n";
                    failed_ = true;
                    return;
                }
                // Pressed before any key is sent; when the press is refused, the field's text is
                // left as it was.
                const PressResult result = driver_.press(c.name);
                if (result != PressResult::Pressed) {
                    out_ << "type " << c.name << ": " << refusal(result) << "\n";
                    failed_ = true;
                    return;
                }
                // One Backspace per character: "été" is five bytes but three presses. The count is
                // taken once, before the text starts to shrink.
                for (std::size_t i = characters(field->text); i > 0; --i)
                    driver_.key(Key::Backspace);
                driver_.type(c.text);
                driver_.key(Key::Enter);
                // Read back from the field after Enter, so the line shows what the field holds,
                // which may differ from the text asked for.
                out_ << "type " << c.name << ": " << plainText(field->text) << "\n";
            } else if constexpr (std::is_same_v<C, Back>) {
                driver_.back();
                out_ << "back: pressed\n";
            } else if constexpr (std::is_same_v<C, Wait>) {
                driver_.advance(c.seconds);
                out_ << "wait " << secondsText(c.seconds) << ": now " << secondsText(driver_.now()) << "\n";
            } else if constexpr (std::is_same_v<C, UntilScreen>) {
                auto here = [&] { return engine.activeScene().name() == c.name; };
                // A quit also ends the wait, since running on to the limit would serve nothing
                // once the game has asked to stop.
                driver_.advanceUntil([&] { return engine.quitRequested() || here(); }, c.within);
                // The screen is tested before the quit, so a screen reached just as the game quits
                // counts as shown. A quit without it is a failure but not a timeout, and the quit
                // line after the visit reports it.
                if (here())
                    out_ << "until screen " << c.name << ": shown after "
                         << secondsText(driver_.now() - started) << "\n";
                else if (!engine.quitRequested())
                    timedOut("until screen " + c.name, c.within, "screen is " + engine.activeScene().name());
                else
                    failed_ = true; // said below
            } else if constexpr (std::is_same_v<C, UntilText>) {
                auto current = [&] { return plainText(driver_.text(c.name)); };
                // The whole text has to be equal once its markup is removed; containing the wanted
                // words is not enough.
                if (driver_.advanceUntil([&] { return current() == c.text; }, c.within))
                    out_ << "until text " << c.name << ": shown after "
                         << secondsText(driver_.now() - started) << "\n";
                else
                    timedOut("until text " + c.name, c.within,
                             driver_.find(c.name) ? "text is '" + current() + "'" : "not on the screen");
            } else if constexpr (std::is_same_v<C, UntilShown>) {
                if (driver_.advanceUntil([&] { return driver_.visible(c.name); }, c.within))
                    out_ << "until shown " << c.name << ": shown after "
                         << secondsText(driver_.now() - started) << "\n";
                else
                    timedOut("until shown " + c.name, c.within, "screen is " + engine.activeScene().name());
            } else if constexpr (std::is_same_v<C, UntilEnabled>) {
                // Both conditions have to hold at the same moment: a control that is interactable
                // but not visible keeps the wait going.
                auto enabled = [&] { return driver_.visible(c.name) && driver_.interactable(c.name); };
                if (driver_.advanceUntil(enabled, c.within))
                    out_ << "until enabled " << c.name << ": enabled after "
                         << secondsText(driver_.now() - started) << "\n";
                else
                    timedOut("until enabled " + c.name, c.within,
                             driver_.find(c.name) ? "still disabled" : "not on the screen");
            } else if constexpr (std::is_same_v<C, PrintText>) {
                if (driver_.find(c.name)) {
                    out_ << "text " << c.name << ": " << plainText(driver_.text(c.name)) << "\n";
                } else {
                    out_ << "text " << c.name << ": refused: no such object on this screen\n";
                    failed_ = true;
                }
            } else if constexpr (std::is_same_v<C, Match>) {
                // An empty line stands for no match on the screen, which counts as a failure here,
                // unlike "room: none" or an absent setting.
                const std::string line = matchLine(engine);
                out_ << (line.empty() ? "match: none on this screen" : line) << "\n";
                if (line.empty()) failed_ = true;
            } else if constexpr (std::is_same_v<C, Watch>) {
                // The friend's slot shows its Watch button while the friend is in a room.
                auto button = [&]() -> std::string {
                    // Friends are found by the name shown, not by a fixed slot: for slot 0 the
                    // label is "Ami0Nom" and the button "Ami0Regarder". The first slot with that
                    // name and a visible button wins.
                    for (std::size_t i = 0; i < frontend::kMaxAmis; ++i) {
                        const std::string slot = "Ami" + std::to_string(i);
                        if (driver_.find(slot + "Nom") && plainText(driver_.text(slot + "Nom")) == c.name &&
                            driver_.visible(slot + "Regarder"))
                            return slot + "Regarder";
                    }
                    return {};
                };
                // The search is repeated at each check instead of keeping a slot, because the list
                // may change while time advances.
                if (!driver_.advanceUntil([&] { return !button().empty(); }, c.within)) {
                    timedOut("watch " + c.name, c.within, "screen is " + engine.activeScene().name());
                    return;
                }
                // Searched once more to get the name; no virtual time has passed since the wait
                // succeeded.
                const PressResult result = driver_.press(button());
                out_ << "watch " << c.name << ": " << refusal(result) << " after "
                     << secondsText(driver_.now() - started) << "\n";
                if (result != PressResult::Pressed) failed_ = true;
            } else if constexpr (std::is_same_v<C, Room>) {
                // A room the player is in comes before a match being watched. Being in neither is
                // an answer, not a failure.
                if (const CurrentRoom* room = engine.rooms().room()) {
                    out_ << "room " << room->name << ":";
                    for (const RoomPlayer& player : room->players)
                        out_ << " " << player.nickname;
                    if (room->watchers > 0) out_ << " (" << room->watchers << " watching)";
                    out_ << "\n";
                } else if (const WatchedMatch* watched = engine.rooms().watched()) {
                    out_ << "room " << watched->room << ": watching " << watched->red << " " << watched->blue << " ("
                         << watched->watchers << " watching)\n";
                } else {
                    out_ << "room: none\n";
                }
            } else if constexpr (std::is_same_v<C, Cut> || std::is_same_v<C, Restore>) {
                // One branch serves both commands; `cutting` is the state wanted.
                constexpr bool cutting = std::is_same_v<C, Cut>;
                const char* verb = cutting ? "cut" : "restore";
                // The cast succeeds only for a room service that also implements NetworkCut; any
                // other refuses the command.
                auto* network = dynamic_cast<NetworkCut*>(&engine.rooms());
                if (!network) {
                    out_ << verb << ": refused: no connection to a room service (it needs --rooms)\n";
                    failed_ = true;
                } else if (network->networkCut() == cutting) {
                    out_ << verb << ": refused: the network is already " << (cutting ? "cut" : "there") << "\n";
                    failed_ = true;
                } else {
                    cutting ? network->cutNetwork() : network->restoreNetwork();
                    out_ << verb << ": at " << secondsText(driver_.now()) << "\n";
                }
            } else if constexpr (std::is_same_v<C, Show>) {
                TextFrontEnd text(engine, out_);
                // The screen takes several lines, so a closing line tells a reader of the output
                // where it stops.
                out_ << "show " << engine.activeScene().name() << "\n" << text.screen() << "end of screen\n";
            } else if constexpr (std::is_same_v<C, Screen>) {
                out_ << "screen " << engine.activeScene().name() << "\n";
            } else if constexpr (std::is_same_v<C, Setting>) {
                // The key is tested first, so that a missing value is told apart from a stored
                // one. "absent" does not fail the script.
                if (engine.settings().hasKey(c.key))
                    out_ << c.key << " = " << settingValue(engine.settings(), c.key) << "\n";
                else
                    out_ << c.key << " absent\n";
            } else if constexpr (std::is_same_v<C, Set>) {
                storeSetting(engine.settings(), c.key, c.type, c.value);
                // Echoes what the store now gives back, not the text of the command.
                out_ << "set " << c.key << " = " << settingValue(engine.settings(), c.key) << "\n";
            } else if constexpr (std::is_same_v<C, Autoplay>) {
                setHintAutoplay(engine, c.on, c.depth);
                // A depth above zero is printed in place of on or off.
                if (c.depth > 0)
                    out_ << "autoplay depth " << c.depth << "\n";
                else
                    out_ << "autoplay " << (c.on ? "on" : "off") << "\n";
            } else if constexpr (std::is_same_v<C, Screenshot>) {
                std::string error;
                if (sdl::writeScreenshot(engine, pictures_, c.file, 0, error)) {
                    out_ << "screenshot " << c.file << ": written\n";
                } else {
                    out_ << "screenshot " << c.file << ": not written: " << error << "\n";
                    failed_ = true;
                }
            } else if constexpr (std::is_same_v<C, Swipe>) {
                queueSwipe(engine.input(), c.left);
                // The swipe is only queued above; one frame is run so that the game can take it
                // before the next command.
                driver_.frames(1);
                out_ << "swipe " << (c.left ? "left" : "right") << "\n";
            } else if constexpr (std::is_same_v<C, Picture>) {
                GameObject* object = engine.find(c.name);
                auto* image = object ? object->getComponent<Image>() : nullptr;
                if (image) {
                    out_ << "picture " << c.name << ": " << image->sprite << "\n";
                } else {
                    out_ << "picture " << c.name << ": refused: no such picture on this screen\n";
                    failed_ = true;
                }
            } else if constexpr (std::is_same_v<C, Chat> || std::is_same_v<C, ChatPhrase>) {
                frontend::MatchChat* chat = frontend::chatOnScreen(engine);
                // Stays empty when the message goes through, and also when there is no chat, hence
                // the separate test of `chat` below.
                std::optional<frontend::ChatRefusal> refused;
                std::string what;
                if constexpr (std::is_same_v<C, Chat>) {
                    what = "chat";
                    if (chat) refused = chat->sendText(c.text);
                } else {
                    what = std::string("chat-phrase ").append(std::to_string(c.number));
                    // Scripts number the phrases from 1 and the chat from 0: "chat-phrase 1" sends
                    // phrase 0.
                    if (chat) refused = chat->sendPhrase(c.number - 1);
                }
                if (!chat)
                    out_ << what << ": refused: no chat on this screen\n";
                else if (refused)
                    out_ << what << ": refused: " << refused->reason << "\n";
                else
                    out_ << what << ": sent\n";
                if (!chat || refused) failed_ = true;
            } else if constexpr (std::is_same_v<C, ChatLines>) {
                frontend::MatchChat* chat = frontend::chatOnScreen(engine);
                // A screen without a chat gives "chat-lines: 0" and is no failure.
                const auto lines = chat ? chat->shownLines() : std::vector<std::string>{};
                out_ << "chat-lines: " << lines.size() << "\n";
                for (const auto& shown : lines)
                    out_ << "  " << shown << "\n";
            } else if constexpr (std::is_same_v<C, UntilChat>) {
                auto seen = [&] {
                    // Looked up at each check, since the screen, and its chat with it, can change
                    // during the wait.
                    frontend::MatchChat* chat = frontend::chatOnScreen(engine);
                    if (!chat) return false;
                    const std::string said = std::string(": ").append(c.text);
                    const auto lines = chat->shownLines();
                    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                        // Something has to stand before the colon, as a sender's name does. For
                        // "hello" the ending is ": hello", 7 bytes: "Mara: hello" matches with 11,
                        // while a bare ": hello" does not.
                        return line.size() > said.size() && line.ends_with(said);
                    });
                };
                if (driver_.advanceUntil(seen, c.within))
                    out_ << "until chat " << c.text << ": shown after " << secondsText(driver_.now() - started)
                         << "\n";
                else
                    timedOut(std::string("until chat ").append(c.text), c.within, "not among the chat's lines");
            } else if constexpr (std::is_same_v<C, Quit>) {
                out_ << "quit\n";
                goOn = false;
            }
        },
        *parsed.command);
    // A page the game opened shows in the outcome: headless play opens none for real.
    if (auto* pages = dynamic_cast<RecordingWebPages*>(engine.state<DeviceServices>().webPages.get()))
        for (; pagesReported_ < pages->opened.size(); ++pagesReported_)
            out_ << "web page " << pages->opened[pagesReported_] << "\n";
    // Skipped after a "quit" command, which has already said so. The game quitting ends the script
    // without failing it by itself.
    if (goOn && engine.quitRequested()) {
        out_ << "the game quit\n";
        goOn = false;
    }
    // Each outcome as it comes: a test or another player may be watching the output.
    out_ << std::flush;
    return goOn;
}

} // namespace semailles::app
