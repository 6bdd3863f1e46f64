/*
 * Posts forms through Emscripten's Fetch API and delivers the answers from poll(), not from the
 * browser's callback. Each postForm() allocates a Request that travels as userData; finished()
 * turns the reply into an HttpResult, queues it and frees the Request.
 */
#include "platform/web/fetch_http_client.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace semailles::platform {

using Answers = std::deque<std::pair<std::function<void(HttpResult)>, HttpResult>>;

struct FetchHttpClient::Request {
    // Weak because a request can outlive its client; its answer is then dropped.
    std::weak_ptr<Answers> answers;
    std::string body; // the browser reads it until the request ends
    std::function<void(HttpResult)> onDone;
};

namespace {

const char* const kHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};

void finished(emscripten_fetch_t* fetch) {
    auto* request = static_cast<FetchHttpClient::Request*>(fetch->userData);
    HttpResult result;
    // Status 0 is the browser's word for no answer at all (refused, offline, blocked).
    result.transportOk = fetch->status != 0;
    result.status = fetch->status;
    if (result.transportOk)
        result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    else
        result.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer from the server";
    if (auto answers = request->answers.lock()) answers->emplace_back(std::move(request->onDone), std::move(result));
    // Frees the response data, so the body must have been copied by now.
    emscripten_fetch_close(fetch);
    delete request;
}

} // namespace

FetchHttpClient::FetchHttpClient() : answers_(std::make_shared<Answers>()) {}

FetchHttpClient::~FetchHttpClient() = default;

void FetchHttpClient::postForm(std::string url, std::string encodedBody, std::function<void(HttpResult)> onDone) {
    auto* request = new Request{answers_, std::move(encodedBody), std::move(onDone)};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = kHeaders;
    attr.requestData = request->body.data();
    attr.requestDataSize = request->body.size();
    attr.userData = request;
    attr.onsuccess = finished;
    // A 404 arrives through onerror, yet its status is not 0, so finished() reports it as an
    // answer with transportOk true.
    attr.onerror = finished;
    ++inFlight_;
    emscripten_fetch(&attr, url.c_str());
}

void FetchHttpClient::poll() {
    while (!answers_->empty()) {
        auto [onDone, result] = std::move(answers_->front());
        // Removed and counted off before the callback runs, so onDone may call postForm() or
        // poll() itself. Until then an answer that has arrived still counts as awaited.
        answers_->pop_front();
        --inFlight_;
        onDone(std::move(result));
    }
}

bool FetchHttpClient::awaitingAnswers() const { return inFlight_ > 0; }

} // namespace semailles::platform
