#pragma once

#include "frontend/chat/chat_log.h"
#include "frontend/chat/chat_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/rooms.h"

#include <optional>
#include <string>

namespace semailles::platform {
class GameObject;
class Scene;
}

namespace semailles::frontend {

// The chat of an online match, in the match scene: the button that opens it, the last line shown
// awhile over the bottom of the screen, and the chat layer (the last lines, the quick phrases, a short
// text, the opponent's mute). It tells the room this player owns the chat, and writes only when both
// players do; the room relays every line back, so a line shows here as the opponent reads it.
class MatchChat final : public platform::Component, private platform::RoomsListener {
public:
    static constexpr const char* kObject = "ChatEnLigne";
    static constexpr double kBubbleSeconds = 8;

    void awake() override;
    void onDestroy() override;

    ChatAccess access() const;
    // None when the line went to the room; else why not. The room may still refuse it (onChatRefused).
    std::optional<ChatRefusal> sendPhrase(int phrase);
    std::optional<ChatRefusal> sendText(const std::string& text);
    // Mutes the opponent, or hears it again: its lines are not shown while muted.
    void toggleMute();
    const ChatLog& log() const { return log_; }
    // The lines as they show, oldest first.
    std::vector<std::string> shownLines() const;

private:
    void onJoinedRoom() override;
    void onPlayerEntered(const platform::RoomPlayer&) override { refresh(); }
    void onPlayerLeft(const platform::RoomPlayer&) override { refresh(); }
    void onPlayerPropertiesChanged(const platform::RoomPlayer&, const platform::RoomProperties&) override {
        refresh();
    }
    void onChat(const platform::ChatLine& line) override;
    void onChatRefused(const std::string& reason) override;

    bool owned() const;
    // Tells the room this player owns the chat, once bought.
    void claim();
    std::optional<int> opponent() const;
    void build();
    void refresh();
    void upright();
    void showState(const char* key);
    platform::Routine hideBubble();

    platform::Rooms* rooms_ = nullptr;
    platform::GameObject* root_ = nullptr;
    ChatLog log_;
    const char* state_ = nullptr; // the key of the layer's last notice, if any
    platform::RoutineId bubble_{};
};

// The chat of the match on screen, for the commands that write in it; null anywhere else.
MatchChat* chatOnScreen(platform::Engine& engine);

// Adds the chat to the match scene "Jeu" as it is built.
void addMatchChat(platform::Scene& scene);
inline constexpr const char* kMatchChatPart = "match chat";

} // namespace semailles::frontend
