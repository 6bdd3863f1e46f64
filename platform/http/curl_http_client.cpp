/*
 * Runs form posts side by side on one libcurl multi handle. postForm() sets up a transfer and
 * files it under its easy handle; poll() advances them all, gathers and frees the finished ones,
 * and only then calls back. A transfer that could not be started is kept aside and reported by the
 * next poll(), so no callback runs inside postForm().
 */
#include "platform/http/curl_http_client.h"

#include <curl/curl.h>

#include <map>
#include <vector>

namespace semailles::platform {
namespace {

// Owns what libcurl only points to during a transfer: the body, the header list and the error
// buffer. It is held by unique_ptr so that these addresses stay the same when it moves into the
// map.
struct Transfer {
    std::string url;
    std::string body;
    std::string answer;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::function<void(HttpResult)> onDone;
};

// libcurl calls this for each piece of the answer; returning anything but the size received would
// abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->answer.append(data, size * count);
    return size * count;
}

} // namespace

struct CurlHttpClient::Impl {
    Options options;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<std::function<void(HttpResult)>, HttpResult>> failedToStart;

    ~Impl() {
        for (auto& [easy, t] : transfers) {
            // An easy handle must leave the multi handle before it is cleaned up, and the multi
            // handle goes last.
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(t->headers);
        }
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    // Reference-counted and thread-safe in the libcurl we build against.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->options = options;
    impl_->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::postForm(std::string url, std::string encodedBody, std::function<void(HttpResult)> onDone) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(url);
    t->body = std::move(encodedBody);
    t->onDone = std::move(onDone);
    t->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    CURL* easy = curl_easy_init();
    if (!easy || !t->headers) {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(t->headers);
        HttpResult failed;
        failed.error = "cannot start a transfer";
        impl_->failedToStart.emplace_back(std::move(t->onDone), std::move(failed));
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the body. The size given next lets the body
    // contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // Keeps libcurl from using signals for its timeouts, which would be a danger in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (impl_->options.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, impl_->options.timeoutMs);
    curl_multi_add_handle(impl_->multi, easy);
    impl_->transfers.emplace(easy, std::move(t));
}

void CurlHttpClient::poll() {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    // Collect first, call back afterwards: a callback may post again or destroy nothing of ours.
    auto done = std::move(impl_->failedToStart);
    impl_->failedToStart.clear();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        auto it = impl_->transfers.find(easy);
        if (it == impl_->transfers.end()) continue;
        Transfer& t = *it->second;
        HttpResult result;
        if (msg->data.result == CURLE_OK) {
            // A 404 or 500 lands here too: transportOk says only that an answer came, and status
            // tells which.
            result.transportOk = true;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            result.body = std::move(t.answer);
        } else {
            result.error = t.error[0] ? t.error : curl_easy_strerror(msg->data.result);
        }
        done.emplace_back(std::move(t.onDone), std::move(result));
        // Removing the handle makes msg invalid, so its result had to be read before this.
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(t.headers);
        impl_->transfers.erase(it);
    }
    for (auto& [onDone, result] : done)
        if (onDone) onDone(std::move(result));
}

// A finished transfer has left both containers before its callback runs, so it is no longer
// counted there.
std::size_t CurlHttpClient::pending() const { return impl_->transfers.size() + impl_->failedToStart.size(); }

} // namespace semailles::platform
