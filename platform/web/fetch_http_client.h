#pragma once

#include "platform/services/http_client.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace semailles::platform {

// Posts the forms through the browser's fetch. The browser answers between frames; the answers
// wait in a queue until poll() hands them on, so callbacks run where the engine expects them.
class FetchHttpClient final : public HttpClient {
  public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    void postForm(std::string url, std::string encodedBody, std::function<void(HttpResult)> onDone) override;
    void poll() override;
    bool awaitingAnswers() const override;

    struct Request;

  private:
    // Shared with the requests in flight, which outlive the client when it goes first.
    std::shared_ptr<std::deque<std::pair<std::function<void(HttpResult)>, HttpResult>>> answers_;
    int inFlight_ = 0;
};

} // namespace semailles::platform
