#pragma once

#include <functional>
#include <string>

namespace semailles::platform {

struct HttpResult {
    bool transportOk = false; // false: no answer at all (connection refused, DNS, reset...)
    long status = 0;          // HTTP status when transportOk
    std::string body;
    std::string error;        // transport error text when !transportOk
};

// Posts URL-encoded forms. Results are delivered from poll(), which the engine calls once a
// frame on the main thread; callbacks never run on another thread.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void postForm(std::string url, std::string encodedBody, std::function<void(HttpResult)> onDone) = 0;
    virtual void poll() = 0;
    // True while a post's answer is still to come through poll().
    virtual bool awaitingAnswers() const = 0;
};

} // namespace semailles::platform
