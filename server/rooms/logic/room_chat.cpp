/*
 * Checks a chat line in three stages and builds the event that is relayed. readChatLine judges the
 * message's shape, refuseChatSender who may speak, and refuseChatLine the content, after cleaning
 * the text in place. The order matters: chatEvent sends the line as it finds it, so it must have
 * passed refuseChatLine first.
 */
#include "server/rooms/logic/room_chat.h"

#include "board/chat_text.h"
#include "board/room_protocol.h"

namespace semailles::rooms {

using nlohmann::json;
namespace protocol = board::room;

std::optional<std::string> readChatLine(const json& m, ChatLine& line) {
    const auto phrase = m.find("phrase");
    const auto text = m.find("text");
    // Equal answers are the error: both tests are true when neither field is there, and false when
    // both are.
    if ((phrase == m.end()) == (text == m.end())) return "a chat line is a phrase or a text";
    if (phrase != m.end()) {
        if (!phrase->is_number_integer()) return "field phrase must be an integer";
        const auto n = phrase->get<long long>();
        // A number out of range becomes kChatPhrases, one past the last, so that refuseChatLine
        // refuses the line and the connection stays open. With 10 phrases, -3 and 99 would both
        // become 10; a negative number kept as it is would pass for a text.
        line.phrase = n < 0 || n >= protocol::kChatPhrases ? protocol::kChatPhrases : static_cast<int>(n);
        return std::nullopt;
    }
    if (!text->is_string()) return "field text must be text";
    // Four bytes a character at most, plus what cleaning may take out: anything longer is no honest line.
    if (text->get_ref<const std::string&>().size() > 8 * protocol::kChatTextChars)
        return "field text is too long";
    line.text = text->get<std::string>();
    return std::nullopt;
}

std::optional<std::string> refuseChatSender(Room& room, int actor) {
    const RoomPlayer* sender = room.player(actor);
    if (!sender) return "not in the room";
    if (room.referee() && !MatchReferee::sideOf(actor)) return "only the match's players talk in it";
    const auto owns = [](const RoomPlayer& p) {
        const auto flag = p.properties.find(protocol::kOwnsChat);
        return flag != p.properties.end() && flag->is_boolean() && flag->get<bool>();
    };
    if (!owns(*sender)) return "the chat is not yours";
    // A sender alone in the room gets through the loop without a refusal, so this flag tells that
    // case apart.
    bool anyone = false;
    for (const auto& p : room.players()) {
        if (p.actor == actor) continue;
        if (!owns(p)) return "every player must own the chat";
        anyone = true;
    }
    if (!anyone) return "nobody to talk to";
    return std::nullopt;
}

std::optional<std::string> refuseChatLine(ChatLine& line) {
    if (line.phrase >= 0) {
        if (line.phrase >= protocol::kChatPhrases) return "no such phrase";
        return std::nullopt;
    }
    // Cleaned before it is measured: the limits apply to what readers will see.
    line.text = protocol::cleanChatText(line.text);
    if (line.text.empty()) return "the text is empty";
    if (protocol::chatTextLength(line.text) > static_cast<std::size_t>(protocol::kChatTextChars))
        return "the text is too long";
    return std::nullopt;
}

json chatEvent(int protocolVersion, int actor, const std::string& userId, const ChatLine& line) {
    json e = {{"v", protocolVersion}, {"op", protocol::kChatOp}, {"sender", actor}, {"from", userId}};
    if (line.phrase >= 0)
        e["phrase"] = line.phrase;
    else
        e["text"] = line.text;
    return e;
}

} // namespace semailles::rooms
