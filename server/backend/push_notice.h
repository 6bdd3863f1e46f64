#pragma once

#include "online/notice_texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::backend {

// What a player may ask the backend to notify: only these kinds, with the text the backend writes.
using online::NoticeKind;

struct NoticeRequest {
    NoticeKind kind = NoticeKind::Invitation;
    std::vector<std::string> recipients;
    // A zone alert's: the zone attacked and the attack room the defenders join.
    std::string numZone;
    std::string nomRoom;
};

// Reads the payload the game builds for a push service: its recipients ("include_player_ids") and
// its kind, from its shape (a "data" naming a zone is a zone alert; a text telling of an addition
// a friend request; anything else an invitation). Its text is never kept. nullopt, with `error`,
// for a payload that is not so.
std::optional<NoticeRequest> readNotice(std::string_view payload, std::string& error);

// The notification delivered to one recipient: the text of its kind in the five languages around
// the sender's proven name, and what the game opens (a zone alert's zone and room).
std::string buildNotice(const NoticeRequest& request, std::string_view recipient, std::string_view sender);

} // namespace semailles::backend
