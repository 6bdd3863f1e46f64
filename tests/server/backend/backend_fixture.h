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
    std::string jeton; // the credential the client sends with the operations that need one

    BackendTest() { client.setJetonSource([this] { return jeton; }); }

    // Creates an account with the password "mdp_1" and returns the credential it was given.
    std::string open(std::string_view pseudo, std::optional<online::requests::PushFields> push = std::nullopt) {
        auto answer = await<std::string>([&](auto done) {
            client.creer(pseudo, "joueur@exemple.fr", "mdp_1", "Senegal", push, std::move(done));
        });
        EXPECT_TRUE(answer.ok() && online::answerContains(answer.value(), "True")) << pseudo;
        return answer.ok() ? online::readIssuedJeton(answer.value()) : std::string();
    }
    // Creates the account and signs the client in as it.
    void openAs(std::string_view pseudo, std::optional<online::requests::PushFields> push = std::nullopt) {
        jeton = open(pseudo, std::move(push));
    }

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
