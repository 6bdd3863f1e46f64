#pragma once

#include "platform/services/http_client.h"

#include <utility>
#include <vector>

namespace semailles::platform {

// No network: every request fails as a transport error on the next poll, never at once,
// since callers expect their answer on a later frame.
class OfflineHttpClient final : public HttpClient {
public:
    void postForm(std::string, std::string, std::function<void(HttpResult)> onDone) override {
        pending_.push_back(std::move(onDone));
    }
    void poll() override {
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& done : due) done(HttpResult{false, 0, {}, "offline"});
    }
    bool awaitingAnswers() const override { return !pending_.empty(); }

private:
    std::vector<std::function<void(HttpResult)>> pending_;
};

} // namespace semailles::platform
