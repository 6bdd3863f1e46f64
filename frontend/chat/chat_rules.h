#pragma once

#include "board/room_protocol.h"

#include <optional>
#include <string>

namespace semailles::frontend {

// What the chat of an online match offers this player. Only a player who bought the chat sees it; both
// players must own it for anyone to write, so a buyer facing an opponent without it reads why.
enum class ChatAccess {
    NoRoom,          // a match on this device: no chat shows
    Hidden,          // this player does not own the chat
    Waiting,         // no opponent in the room yet
    OpponentHasNone, // the opponent does not own it: nobody writes
    Open,
};

// `opponentOwns`: none while the room holds no opponent.
ChatAccess chatAccess(bool inRoom, bool mine, std::optional<bool> opponentOwns);

// Whether the chat shows at all.
inline bool shows(ChatAccess access) {
    return access != ChatAccess::NoRoom && access != ChatAccess::Hidden;
}

// Why a line may not be sent, as the player reads it (a key) and as a script prints it; none when it may.
struct ChatRefusal {
    const char* key;
    const char* reason;
};
std::optional<ChatRefusal> refusalOf(ChatAccess access);
// The room's own refusals: too many lines, or any other.
ChatRefusal roomRefusal(const std::string& reason);

// The quick phrases' texts, by number.
inline constexpr const char* kChatPhraseKeys[] = {
    "game.chat.phrase0", "game.chat.phrase1", "game.chat.phrase2", "game.chat.phrase3",
    "game.chat.phrase4", "game.chat.phrase5", "game.chat.phrase6", "game.chat.phrase7",
};
static_assert(std::size(kChatPhraseKeys) == board::room::kChatPhrases);

} // namespace semailles::frontend
