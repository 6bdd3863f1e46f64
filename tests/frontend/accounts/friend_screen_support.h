#pragma once

#include "platform/services/push.h"

#include <functional>
#include <string>
#include <vector>

namespace semailles::frontend::friend_tests {

// A push service that keeps what the game sends.
class RecordingPush final : public platform::PushService {
  public:
    void requestIds(std::function<void(std::string, std::string)>) override {}
    void send(const std::string& payload) override { sent.push_back(payload); }
    void onOpened(std::function<void(const std::string&)>) override {}
    std::vector<std::string> sent;
};

// The backend's answer to "lireami": the player's record with its friend list text and push id.
inline std::string record(const std::string& pseudo, const std::string& amis, const std::string& id = "") {
    return R"([{"pseudo":")" + pseudo + R"(","adressemail":"","victoire":0,"defaite":0,"amis":")" + amis +
           R"(","score":0,"meilleurscore":0,"idonesignal":")" + id + R"("}])";
}

} // namespace semailles::frontend::friend_tests
