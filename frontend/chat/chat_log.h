#pragma once

#include "platform/services/rooms.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace semailles::frontend {

// The lines of the room's chat this device shows, the last few only, and the players it muted: held
// while the scene lives and kept nowhere after it.
class ChatLog {
public:
    static constexpr std::size_t kShown = 6;

    // False when the sender is muted: the line is not kept.
    bool add(const platform::ChatLine& line);
    void setMuted(int actor, bool muted);
    bool muted(int actor) const { return muted_.count(actor) > 0; }
    const std::deque<platform::ChatLine>& lines() const { return lines_; }

private:
    std::deque<platform::ChatLine> lines_;
    std::set<int> muted_;
};

// A line as it shows: "name: text", the phrase in the reader's language (`lookup` gives a key's text),
// cleaned and bounded again whatever the room sent, and with no mark the labels would read as bold.
std::string chatLineText(const platform::ChatLine& line, const std::function<std::string(std::string_view)>& lookup);

} // namespace semailles::frontend
