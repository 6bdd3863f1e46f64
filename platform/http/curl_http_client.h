#pragma once

#include "platform/services/http_client.h"

#include <memory>

namespace semailles::platform {

// HttpClient on libcurl's multi interface: postForm() only queues the transfer; poll(), called
// once a frame on the main thread, moves every transfer along without blocking and delivers the
// finished ones there. No timeout unless one is asked for.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        long timeoutMs = 0; // 0: wait as long as it takes
    };
    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override; // pending transfers are dropped without calling their callbacks
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void postForm(std::string url, std::string encodedBody, std::function<void(HttpResult)> onDone) override;
    void poll() override;
    bool awaitingAnswers() const override { return pending() > 0; }
    std::size_t pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace semailles::platform
