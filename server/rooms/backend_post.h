#pragma once

#include "server/rooms/backend_address.h"

#include <boost/asio/any_io_executor.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace semailles::rooms {

// How many exchanges may be under way at once; the others wait for a free one.
class CheckSlots {
  public:
    explicit CheckSlots(int count) : free_(count) {}
    // Runs `start` now, or once a slot is released to it; `start` returns false when it no longer
    // wants the slot, which then goes to the next.
    void acquire(std::function<bool()> start);
    void release();

  private:
    std::mutex mutex_;
    int free_;
    std::deque<std::function<bool()>> waiting_;
};

// The backend's answer to one form: its status and body; status 0 when there was none (unreachable,
// cut, or not within the time limit).
using BackendAnswer = std::function<void(int status, std::string body)>;

// Posts one form to the backend at `path` (below its base path), in one short HTTP exchange that never
// blocks the caller, holding one of `slots` while it runs. `done` is called once, on `executor`,
// within `timeout` (time spent waiting for a slot included).
void postToBackend(const boost::asio::any_io_executor& executor, const BackendAddress& backend,
                   const std::string& path, std::string form, std::chrono::milliseconds timeout,
                   std::shared_ptr<CheckSlots> slots, BackendAnswer done);

// A form field's value, URL-encoded.
std::string formEncoded(const std::string& text);

} // namespace semailles::rooms
