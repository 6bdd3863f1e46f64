/*
 * Keeps a room's latest chat lines and turns a line into the text to display. Muting acts when a
 * line arrives, so lines already kept stay; cleaning acts when a line is displayed, so the log
 * holds them as received.
 */
#include "frontend/chat/chat_log.h"

#include "board/chat_text.h"
#include "board/room_protocol.h"
#include "frontend/chat/chat_rules.h"

namespace semailles::frontend {

namespace room = board::room;

bool ChatLog::add(const platform::ChatLine& line) {
    if (muted(line.senderActor)) return false;
    lines_.push_back(line);
    // A seventh line pushes out the oldest.
    if (lines_.size() > kShown) lines_.pop_front();
    return true;
}

void ChatLog::setMuted(int actor, bool muted) {
    if (muted)
        muted_.insert(actor);
    else
        muted_.erase(actor);
}

namespace {

// Cleaned and cut as the room does, with every '<' that would open a bold mark shown as a look-alike.
std::string shown(std::string_view text, std::size_t chars) {
    std::string cleaned = room::cutChatText(room::cleanChatText(text), chars);
    std::string out;
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        // Only a '<' that begins a bold mark is replaced: "<b>hi" becomes "‹b>hi", while "3 < 5"
        // is unchanged.
        if (cleaned[i] == '<' && (cleaned.compare(i, 3, "<b>") == 0 || cleaned.compare(i, 4, "</b>") == 0))
            out += "\u2039";
        else
            out += cleaned[i];
    }
    return out;
}

} // namespace

std::string chatLineText(const platform::ChatLine& line,
                         const std::function<std::string(std::string_view)>& lookup) {
    std::string body;
    // The range check protects the table index; any other number falls back to the line's text.
    if (line.phrase >= 0 && line.phrase < room::kChatPhrases)
        body = lookup(kChatPhraseKeys[line.phrase]);
    else
        body = shown(line.text, room::kChatTextChars);
    std::string text = shown(line.from, 64);
    text += ": ";
    text += body;
    return text;
}

} // namespace semailles::frontend
