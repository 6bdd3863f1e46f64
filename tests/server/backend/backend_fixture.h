#pragma once

#include "in_process_backend.h"
#include "online/backend_client.h"
#include "platform/http/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace semailles::backend::testing {

// A real client (libcurl) against the in-process backend on the store under test.
class BackendTest : public ::testing::Test {
protected:
    TestStore where;
    InProcessBackend backend{where};
    platform::CurlHttpClient http;
    online::BackendClient client{http, backend.url()};

    // Starts one client operation and polls, as the engine loop does, until its answer is in.
    template <class T, class Start> online::Answer<T> await(Start start) {
        std::optional<online::Answer<T>> got;
        start([&](online::Answer<T> a) { got = std::move(a); });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!got && std::chrono::steady_clock::now() < until) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!got) return online::AnswerError::Transport;
        return std::move(*got);
    }

    // A client operation whose answer is a word.
    template <class Start> online::Answer<std::string> call(Start start) { return await<std::string>(start); }

    online::Answer<std::string> word(std::string form) {
        return await<std::string>([&](auto done) { client.post(std::move(form), std::move(done)); });
    }
};

} // namespace semailles::backend::testing
