/*
 * Adapts the platform's push interface to the backend client: it asks for the device's ids, sends
 * notifications and passes on the data of an opened one.
 */
#include "online/backend_push_service.h"

#include <nlohmann/json.hpp>

namespace semailles::online {

void BackendPushService::requestIds(std::function<void(std::string, std::string)> available) {
    backend_.inscrirePush([available = std::move(available)](Answer<std::string> answer) {
        // On any failure the callback simply isn't called, so the requester gets no error.
        if (!answer.ok() || !available) return;
        auto ids = nlohmann::json::parse(answer.value(), nullptr, false);
        // A failed parse gives a discarded value, which is not an array and so stops here too.
        if (!ids.is_array() || ids.empty() || !ids[0].is_object()) return;
        const auto& first = ids[0];
        if (!first.contains("idonesignal") || !first["idonesignal"].is_string() ||
            !first.contains("pushtoken") || !first["pushtoken"].is_string())
            return;
        available(first["idonesignal"].get<std::string>(), first["pushtoken"].get<std::string>());
    });
}

void BackendPushService::send(const std::string& payload) {
    // The empty callback means the outcome of the send is dropped.
    backend_.envoyerNotif(payload, {});
}

void BackendPushService::opened(const std::string& payload) const {
    if (!opened_) return;
    auto parsed = nlohmann::json::parse(payload, nullptr, false);
    bool hasData = parsed.is_object() && parsed.contains("data") && parsed["data"].is_object();
    // The payload {"data":{"n":3}} passes on {"n":3}; one without a data object gives "{}", so the
    // handler always gets a JSON object.
    opened_(hasData ? parsed["data"].dump() : std::string("{}"));
}

} // namespace semailles::online
