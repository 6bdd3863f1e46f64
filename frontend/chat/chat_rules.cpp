/*
 * Decides whether a player may chat and gives each refusal its text key and its printed reason.
 * The state from chatAccess feeds refusalOf, while roomRefusal covers refusals that come back from
 * the room.
 */
#include "frontend/chat/chat_rules.h"

namespace semailles::frontend {

// The order matters: a player without the chat gets Hidden even when no opponent is present, and
// opponentOwns is read only once known to hold a value.
ChatAccess chatAccess(bool inRoom, bool mine, std::optional<bool> opponentOwns) {
    if (!inRoom) return ChatAccess::NoRoom;
    if (!mine) return ChatAccess::Hidden;
    if (!opponentOwns) return ChatAccess::Waiting;
    return *opponentOwns ? ChatAccess::Open : ChatAccess::OpponentHasNone;
}

std::optional<ChatRefusal> refusalOf(ChatAccess access) {
    switch (access) {
    case ChatAccess::NoRoom:
        return ChatRefusal{"game.chat.refuse", "no online match"};
    case ChatAccess::Hidden:
        return ChatRefusal{"game.chat.nonachete", "the chat is not yours"};
    case ChatAccess::Waiting:
        return ChatRefusal{"game.chat.attente", "no opponent yet"};
    case ChatAccess::OpponentHasNone:
        return ChatRefusal{"game.chat.adversairesanschat", "the opponent has no chat"};
    case ChatAccess::Open:
        return std::nullopt;
    }
    return std::nullopt;
}

ChatRefusal roomRefusal(const std::string& reason) {
    if (reason == board::room::kChatTooFast) return {"game.chat.tropvite", board::room::kChatTooFast};
    // Any other reason gets this general wording; the room's own text is not passed on.
    return {"game.chat.refuse", "refused by the room"};
}

} // namespace semailles::frontend
