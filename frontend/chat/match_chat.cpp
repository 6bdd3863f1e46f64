/*
 * Runs the chat of an online match: builds its controls once, listens to the room, and sends
 * lines. A sent line is not added to the log here; it shows when the room hands it back through
 * onChat, which filters it, rewrites the labels and may raise the bubble. Room events and notices
 * end in refresh, which works out every control's state afresh from access and the mute. Controls
 * are found by name, so the names given in build must match the later lookups.
 */
#include "frontend/chat/match_chat.h"

#include "board/chat_text.h"
#include "frontend/lang/keyed_text.h"
#include "frontend/lang/lang.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/picture_turn.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace room = board::room;

namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
std::string phraseName(int n) {
    return std::string("BtnChatPhrase").append(std::to_string(n));
}

std::string lineName(std::size_t i) {
    return std::string("TextChatLigne").append(std::to_string(i));
}

} // namespace

void addMatchChat(Scene& scene) {
    auto& root = scene.createObject(MatchChat::kObject);
    // The centre of the 1280 by 720 layout; the positions used in build are relative to it.
    root.transform.position = {640, 360, 0};
    root.sortOrder = 700; // over the board, under pop-ups and the loading screen
    root.addComponent<MatchChat>();
}

MatchChat* chatOnScreen(Engine& engine) {
    GameObject* root = engine.find(MatchChat::kObject);
    return root ? root->getComponent<MatchChat>() : nullptr;
}

// The controls must exist before the listener is added and before refresh runs, since both paths
// look them up and dereference them unchecked. claim here covers a room joined before this
// component existed; onJoinedRoom covers a later one.
void MatchChat::awake() {
    rooms_ = &engine().rooms();
    root_ = &gameObject();
    build();
    rooms_->addListener(*this);
    claim();
    refresh();
}

void MatchChat::onJoinedRoom() {
    claim();
    refresh();
}

void MatchChat::claim() {
    // The room knows it from this player alone: the device is where a purchase is kept.
    if (owned() && rooms_->room()) rooms_->setPlayerProperties({{room::kOwnsChat, true}});
}

// Without this the room service would keep calling a component that no longer exists.
void MatchChat::onDestroy() {
    rooms_->removeListener(*this);
}

// Only the key's presence counts, not its value.
bool MatchChat::owned() const {
    return engine().settings().hasKey(progress::keys::chatPaye);
}

std::optional<int> MatchChat::opponent() const {
    const CurrentRoom* room = rooms_->room();
    if (!room) return std::nullopt;
    for (const auto& p : room->players)
        if (p.actor != rooms_->localActor()) return p.actor;
    return std::nullopt;
}

// With no other player, theirs stays empty and the result is Waiting. A player whose flag is
// absent, false or not a boolean gives false, hence OpponentHasNone, provided this player owns the
// chat.
ChatAccess MatchChat::access() const {
    const CurrentRoom* room = rooms_->room();
    if (!room) return chatAccess(false, owned(), std::nullopt);
    std::optional<bool> theirs;
    for (const auto& p : room->players) {
        if (p.actor == rooms_->localActor()) continue;
        auto flag = p.properties.find(room::kOwnsChat);
        // The type is tested first because std::get throws when the variant holds another type.
        theirs = flag != p.properties.end() && std::holds_alternative<bool>(flag->second) &&
                 std::get<bool>(flag->second);
    }
    return chatAccess(true, owned(), theirs);
}

std::optional<ChatRefusal> MatchChat::sendPhrase(int phrase) {
    if (auto refused = refusalOf(access())) return refused;
    if (phrase < 0 || phrase >= room::kChatPhrases) return ChatRefusal{"game.chat.refuse", "no such phrase"};
    rooms_->sendChatPhrase(phrase);
    return std::nullopt;
}

std::optional<ChatRefusal> MatchChat::sendText(const std::string& text) {
    if (auto refused = refusalOf(access())) return refused;
    // Cleaned before the empty test, so a text that cleaning reduces to nothing is refused instead
    // of sent.
    const std::string line = room::cutChatText(room::cleanChatText(text), room::kChatTextChars);
    if (line.empty()) return ChatRefusal{"game.chat.placeholder", "the text is empty"};
    rooms_->sendChatText(line);
    return std::nullopt;
}

void MatchChat::toggleMute() {
    const auto other = opponent();
    if (!other) return;
    // The mute is held by actor number. Lines already shown remain; only later ones are dropped.
    log_.setMuted(*other, !log_.muted(*other));
    refresh();
}

std::vector<std::string> MatchChat::shownLines() const {
    std::vector<std::string> lines;
    auto lookup = [this](std::string_view key) { return Lang::Get(engine(), key); };
    for (const auto& line : log_.lines())
        lines.push_back(chatLineText(line, lookup));
    return lines;
}

void MatchChat::onChat(const ChatLine& line) {
    // Visibility is tested first, so a line that arrives while the chat is hidden never enters the
    // log.
    if (!shows(access()) || !log_.add(line)) return;
    const auto lines = shownLines();
    // All six labels are rewritten each time: with two lines kept, labels 0 and 1 are filled and 2
    // to 5 emptied.
    for (std::size_t i = 0; i < ChatLog::kShown; ++i)
        root_->findDescendant(lineName(i))->getComponent<Text>()->text = i < lines.size() ? lines[i] : "";
    if (line.senderActor != rooms_->localActor()) {
        GameObject* bubble = root_->child("BulleChat");
        bubble->getComponent<Text>()->text = lines.back();
        bubble->setActive(true);
        // The previous timer is stopped first. Otherwise a line arriving 6 seconds after the last
        // would vanish after 2, hidden by the older routine.
        stopRoutine(bubble_);
        bubble_ = startRoutine(hideBubble());
    }
    // A line that gets through clears the last notice, so the state line returns to what access
    // and the mute call for.
    state_ = nullptr;
    refresh();
}

void MatchChat::onChatRefused(const std::string& reason) {
    showState(roomRefusal(reason).key);
}

Routine MatchChat::hideBubble() {
    co_await seconds(kBubbleSeconds);
    root_->child("BulleChat")->setActive(false);
}

// Only the pointer is kept, so the key must outlive the call; the keys passed here are string
// literals.
void MatchChat::showState(const char* key) {
    state_ = key;
    refresh();
}

void MatchChat::build() {
    auto& open = keyedButton(*root_, "BtnChat", "game.chat.ouvrir", {-590, 110, 0}, {96, 56}, [this] {
        upright();
        root_->child("PanelChat")->setActive(true);
    });
    open.setActive(false);
    // Between the player's name and its gold, where nothing of the match shows.
    auto& bubble = label(*root_, "BulleChat", "", {-40, 322, 0}, 18, {470, 48});
    bubble.getComponent<Text>()->color = kCream;
    bubble.setActive(false);

    // Everything in the layer hangs from this full-screen cover, so showing or hiding it is enough
    // to open or close the chat.
    auto& cover = root_->createChild("PanelChat");
    cover.transform.size = {1280, 720};
    cover.addComponent<Image>().color = {0, 0, 0, 0.55f};
    auto& panel = picture(cover, "PanelChatFond", "ui/panel", {0, 0, 0}, {940, 650});
    keyedLabel(panel, "TextChatTitre", "game.chat.titre", {0, -268, 0}, 30, {840, 44}, kInk);
    label(panel, "TextChatEtat", "", {0, -230, 0}, 20, {840, 30}).getComponent<Text>()->color = kInk;
    for (std::size_t i = 0; i < ChatLog::kShown; ++i) {
        auto& line = label(panel, lineName(i), "", {0, -196.0f + 32.0f * static_cast<float>(i), 0}, 20, {820, 30});
        line.getComponent<Text>()->color = kInk;
        line.getComponent<Text>()->align = TextAlign::Left;
    }
    for (int n = 0; n < room::kChatPhrases; ++n) {
        // Four columns 210 apart and rows 58 apart: phrase 5 falls in column 1, row 1, at x = -315
        // + 210 = -105 and y = 25 + 58 = 83.
        const float x = -315.0f + 210.0f * static_cast<float>(n % 4), y = 25.0f + 58.0f * static_cast<float>(n / 4);
        keyedButton(panel, phraseName(n), kChatPhraseKeys[n], {x, y, 0}, {200, 48},
                    [this, n] {
                        if (auto refused = sendPhrase(n)) showState(refused->key);
                    });
    }
    auto& field = picture(panel, "InputChat", "ui/field", {-105, 146, 0}, {600, 52});
    auto& input = field.addComponent<InputField>();
    // The field limits typing; sendText still cuts the text itself, since it can be called without
    // the field.
    input.characterLimit = room::kChatTextChars;
    input.placeholder = Lang::Get(engine(), "game.chat.placeholder");
    InputField* typed = &input;
    keyedButton(panel, "BtnChatEnvoyer", "game.chat.envoyer", {315, 146, 0}, {200, 52}, [this, typed] {
        // A refused text stays in the field to be corrected or sent again; it is cleared only once
        // sent.
        if (auto refused = sendText(typed->text))
            showState(refused->key);
        else
            typed->text.clear();
    });
    keyedButton(panel, "BtnChatMuet", "game.chat.muet", {-210, 212, 0}, {300, 48}, [this] { toggleMute(); });
    // cover refers to the child object itself, so the capture remains valid after build returns.
    keyedButton(panel, "BtnChatFermer", "game.back", {210, 212, 0}, {300, 48},
                [&cover] { cover.setActive(false); });
    cover.setActive(false);
}

// Sets a fixed angle instead of adding to it, so repeated calls do no harm. It runs on opening as
// well as on refresh, to follow a turn made in between.
void MatchChat::upright() {
    // The blue player's picture is turned half round; the chat reads the right way up on it too.
    root_->transform.rotation.z = pictureTurned(engine()) ? 180 : 0;
}

void MatchChat::refresh() {
    upright();
    const ChatAccess now = access();
    root_->child("BtnChat")->setActive(shows(now));
    // Closes an open layer when the chat stops being available, for example once the room is gone.
    if (!shows(now)) root_->child("PanelChat")->setActive(false);
    const bool open = now == ChatAccess::Open;
    for (int n = 0; n < room::kChatPhrases; ++n)
        root_->findDescendant(phraseName(n))->getComponent<Button>()->interactable = open;
    root_->findDescendant("BtnChatEnvoyer")->getComponent<Button>()->interactable = open;
    root_->findDescendant("InputChat")->getComponent<InputField>()->interactable = open;
    const auto other = opponent();
    const bool muted = other && log_.muted(*other);
    GameObject* mute = root_->findDescendant("BtnChatMuet");
    mute->getComponent<Button>()->interactable = other.has_value();
    auto* caption = mute->child("BtnChatMuetText")->getComponent<KeyedText>();
    caption->key = muted ? "game.chat.nonmuet" : "game.chat.muet";
    caption->apply();
    // One notice shows at a time: the last refusal first, then the reason nobody may write, then
    // the reminder that the opponent is muted. A "too fast" notice thus covers the mute reminder
    // until another line is kept.
    const char* notice = state_;
    if (!notice && !open) notice = refusalOf(now) ? refusalOf(now)->key : nullptr;
    if (!notice && muted) notice = "game.chat.muetinfo";
    root_->findDescendant("TextChatEtat")->getComponent<Text>()->text = notice ? Lang::Get(engine(), notice) : "";
}

} // namespace semailles::frontend
