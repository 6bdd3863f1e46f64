#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace semailles::online {

// The kinds of notification one player's game sends another's.
enum class NoticeKind { FriendRequest, Invitation, ZoneAlert };

// A notification's "contents": the text of its kind around the sender's name, by language code,
// English and French first (the order receivers have always read), then Spanish, Japanese and Russian.
// The game writes it into what it sends and the backend writes it again around the sender's proven name.
nlohmann::ordered_json noticeContents(NoticeKind kind, std::string_view name);

} // namespace semailles::online
