/*
 * Turns a client's JSON payload into a checked request, and a request into the JSON for one
 * recipient. readNotice keeps only the kind, the recipients and a zone alert's two fields;
 * buildNotice writes the text anew from the kind and the sender's name, so no wording from the
 * client passes through.
 */
#include "server/backend/push_notice.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace semailles::backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kRecipients = 100;
constexpr std::size_t kRoomName = 128;

// Accepts one to four ASCII digits: "0042" passes, while "" and "12345" do not. The value stays
// text, so leading zeros survive.
bool isDigits(const std::string& text) {
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<NoticeRequest> readNotice(std::string_view payload, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the same test.
    Json p = Json::parse(payload, nullptr, false);
    if (!p.is_object()) {
        error = "field notification is not a JSON object";
        return std::nullopt;
    }
    const Json* ids = p.contains("include_player_ids") ? &p["include_player_ids"] : nullptr;
    // An empty array passes and gives a request without recipients.
    if (!ids || !ids->is_array() || ids->size() > kRecipients) {
        error = "field notification needs include_player_ids, at most 100";
        return std::nullopt;
    }
    NoticeRequest request;
    for (const Json& id : *ids) {
        if (!id.is_string()) {
            error = "include_player_ids holds push ids";
            return std::nullopt;
        }
        request.recipients.push_back(id.get<std::string>());
    }
    if (p.contains("data") && p["data"].is_object() && p["data"].contains("numZone")) {
        const Json& data = p["data"];
        // Each type test precedes its get, which would throw on another type. The room name is
        // limited in bytes and may be empty.
        if (!data["numZone"].is_string() || !isDigits(data["numZone"].get<std::string>()) ||
            !data.contains("nomRoom") || !data["nomRoom"].is_string() ||
            data["nomRoom"].get<std::string>().size() > kRoomName) {
            error = "a zone alert needs data.numZone (digits) and data.nomRoom";
            return std::nullopt;
        }
        request.kind = NoticeKind::ZoneAlert;
        request.numZone = data["numZone"].get<std::string>();
        request.nomRoom = data["nomRoom"].get<std::string>();
        return request;
    }
    const Json* contents = p.contains("contents") && p["contents"].is_object() ? &p["contents"] : nullptr;
    // The spaces are part of the match: "Ana add you as friend" counts, a text starting with "add
    // you" does not.
    bool addition = contents && contents->contains("en") && (*contents)["en"].is_string() &&
                    (*contents)["en"].get<std::string>().find(" add you ") != std::string::npos;
    request.kind = addition ? NoticeKind::FriendRequest : NoticeKind::Invitation;
    return request;
}

std::string buildNotice(const NoticeRequest& request, std::string_view recipient, std::string_view sender) {
    Json notice;
    notice["contents"] = online::noticeContents(request.kind, sender);
    notice["include_player_ids"] = Json::array({std::string(recipient)});
    if (request.kind == NoticeKind::ZoneAlert)
        notice["data"] = Json{{"numZone", request.numZone}, {"nomRoom", request.nomRoom}};
    // Writes compact JSON on one line; invalid UTF-8 is replaced, where the default handler would
    // throw.
    return notice.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace semailles::backend
