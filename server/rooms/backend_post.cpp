/*
 * Posts a form to the backend as a chain of asynchronous steps: wait for a slot, resolve, connect,
 * write, read. postToBackend() builds the request and hands it to an Exchange, which stays alive
 * through the shared pointers its handlers hold. A failed step, the deadline and a full answer all
 * end in finish(). CheckSlots has its own mutex, being shared between exchanges; an Exchange has
 * none and relies on its executor not running two of its handlers at once.
 */
#include "server/rooms/backend_post.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

namespace semailles::rooms {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// One exchange with the backend. Everything runs on the caller's executor, so the deadline and
// the socket's handlers never race; whichever finishes first gives the answer.
struct Exchange : std::enable_shared_from_this<Exchange> {
    Exchange(const net::any_io_executor& executor, BackendAnswer done, std::shared_ptr<CheckSlots> slots)
        : executor(executor), resolver(executor), socket(executor), deadline(executor), done(std::move(done)),
          slots(std::move(slots)) {
        // A longer answer body fails the read, and so counts as no answer: status 0.
        parser.body_limit(1024);
    }

    void queue(const BackendAddress& backend, std::chrono::milliseconds timeout) {
        // The timer starts before a slot is asked for, so the wait counts against the timeout. Its
        // handler also holds the pointer that keeps a queued exchange alive.
        deadline.expires_after(timeout);
        deadline.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->finish(0);
        });
        // Waiting for a slot does not keep it alive: one that timed out meanwhile is gone, and passes its
        // turn.
        slots->acquire([weak = weak_from_this(), backend] {
            auto self = weak.lock();
            if (!self) return false;
            // release() may call this from another exchange's handler, so the start is posted to
            // this exchange's own executor.
            net::post(self->executor, [self, backend] { self->start(backend); });
            return true;
        });
    }

    void start(const BackendAddress& backend) {
        holdsSlot = true;
        // finish() ran before holdsSlot was set and so gave nothing back; the slot is returned
        // here instead.
        if (finished) return releaseSlot(); // it timed out while it waited
        resolver.async_resolve(
            backend.host, backend.port,
            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type found) {
                if (ec) return self->finish(0);
                self->connect(found);
            });
    }

    void connect(const tcp::resolver::results_type& found) {
        net::async_connect(
            socket, found, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                if (ec) return self->finish(0);
                http::async_write(self->socket, self->request, [self](beast::error_code e, std::size_t) {
                    if (e) return self->finish(0);
                    self->readAnswer();
                });
            });
    }

    void readAnswer() {
        http::async_read(socket, buffer, parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->finish(0);
            self->finish(static_cast<int>(self->parser.get().result_int()), self->parser.get().body());
        });
    }

    void finish(int status, std::string body = {}) {
        // The cancelled handlers come back with an error and may call finish() again, as may a
        // timer whose expiry was already queued; the flag keeps `done` to one call.
        if (finished) return;
        finished = true;
        deadline.cancel();
        resolver.cancel();
        beast::error_code ignored;
        socket.close(ignored);
        if (holdsSlot) releaseSlot();
        done(status, std::move(body));
    }

    void releaseSlot() {
        holdsSlot = false;
        slots->release();
    }

    net::any_io_executor executor;
    tcp::resolver resolver;
    tcp::socket socket;
    net::steady_timer deadline;
    http::request<http::string_body> request;
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    BackendAnswer done;
    std::shared_ptr<CheckSlots> slots;
    bool holdsSlot = false;
    bool finished = false;
};

} // namespace

std::string formEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // As a signed char, a byte above 127 would be negative and index kHex out of range. The bytes
    // C3 A9 become %C3%A9, and a space becomes %20 rather than a plus sign.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void CheckSlots::acquire(std::function<bool()> start) {
    {
        std::lock_guard lock(mutex_);
        if (free_ == 0) {
            waiting_.push_back(std::move(start));
            return;
        }
        --free_;
    }
    // Called outside the lock, since release() takes the same mutex.
    if (!start()) release();
}

void CheckSlots::release() {
    // A released slot goes straight to the longest waiter without passing through free_, which
    // rises only when nobody waits, so a newcomer cannot overtake the queue. The loop skips
    // waiters that decline: if the first two are gone, the third gets the slot.
    for (;;) {
        std::function<bool()> next;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                ++free_;
                return;
            }
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        if (next()) return; // the slot passed to it
    }
}

void postToBackend(const net::any_io_executor& executor, const BackendAddress& backend, const std::string& path,
                   std::string form, std::chrono::milliseconds timeout, std::shared_ptr<CheckSlots> slots,
                   BackendAnswer done) {
    auto exchange = std::make_shared<Exchange>(executor, std::move(done), std::move(slots));
    auto& request = exchange->request;
    request.method(http::verb::post);
    request.target(backend.basePath + path);
    request.version(11);
    bool v6 = backend.host.find(':') != std::string::npos;
    // Puts back the brackets that BackendAddress leaves out: host ::1 and port 8080 give
    // [::1]:8080.
    request.set(http::field::host, (v6 ? "[" + backend.host + "]" : backend.host) + ":" + backend.port);
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    request.set(http::field::user_agent, "semailles-rooms");
    request.keep_alive(false);
    request.body() = std::move(form);
    // Must follow the body, from which it sets the Content-Length.
    request.prepare_payload();
    exchange->queue(backend, timeout);
}

} // namespace semailles::rooms
