#pragma once

#include "platform/services/http_client.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace semailles::platform {

// An HttpClient for tests: records every post and answers from a script, one queued answer per
// post in order, delivered by poll() like the real client.
class ScriptedHttpClient final : public HttpClient {
public:
    struct Post {
        std::string url;
        std::string body;
    };

    // Answers are handed out in the order posts arrive; a post with no answer left waits.
    void answer(HttpResult result) { answers_.push_back(std::move(result)); }
    void answerBody(std::string body, long status = 200) {
        HttpResult r;
        r.transportOk = true;
        r.status = status;
        r.body = std::move(body);
        answer(std::move(r));
    }
    void answerTransportFailure(std::string error = "connection refused") {
        HttpResult r;
        r.error = std::move(error);
        answer(std::move(r));
    }

    void postForm(std::string url, std::string encodedBody, std::function<void(HttpResult)> onDone) override {
        posts_.push_back({url, encodedBody});
        waiting_.push_back(std::move(onDone));
    }

    void poll() override {
        std::vector<std::pair<std::function<void(HttpResult)>, HttpResult>> ready;
        while (!waiting_.empty() && !answers_.empty()) {
            ready.emplace_back(std::move(waiting_.front()), std::move(answers_.front()));
            waiting_.pop_front();
            answers_.pop_front();
        }
        for (auto& [onDone, result] : ready) onDone(std::move(result));
    }

    bool awaitingAnswers() const override { return !waiting_.empty(); }

    const std::vector<Post>& posts() const { return posts_; }
    std::size_t waiting() const { return waiting_.size(); }

private:
    std::vector<Post> posts_;
    std::deque<std::function<void(HttpResult)>> waiting_;
    std::deque<HttpResult> answers_;
};

} // namespace semailles::platform
