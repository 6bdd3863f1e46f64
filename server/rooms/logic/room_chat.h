#pragma once

#include "server/rooms/logic/room.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace semailles::rooms {

// A line of chat as a client sends it: a quick phrase's number, or a text.
struct ChatLine {
    int phrase = -1; // -1: a text
    std::string text;
};

// How many lines one connection may send: a line every two seconds on average, five in a burst. Past it
// a line is refused, not the connection closed: a chat flood is the player's doing, not a broken client.
struct ChatLimits {
    double perSecond = 0.5;
    double burst = 5;
};

// Reads a chat message. A reason when it breaks the protocol (the connection is then closed): neither
// or both of phrase and text, a field of the wrong type, a text longer in bytes than any allowed one.
std::optional<std::string> readChatLine(const nlohmann::json& message, ChatLine& line);

// Why the room does not relay a line from `actor`, or nullopt. Only a player of the room speaks, in a
// match only its two players, and only when every other player owns the chat as well as the sender.
std::optional<std::string> refuseChatSender(Room& room, int actor);

// Why the line itself is refused (a phrase out of range, a text empty or too long once cleaned), or
// nullopt; the text is cleaned in place, as everyone will read it.
std::optional<std::string> refuseChatLine(ChatLine& line);

// What the room relays: the line, its sender's actor and proven user id.
nlohmann::json chatEvent(int protocolVersion, int actor, const std::string& userId, const ChatLine& line);

} // namespace semailles::rooms
