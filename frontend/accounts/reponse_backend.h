#pragma once

#include "online/backend_answers.h"
#include "platform/engine/routine.h"

#include <functional>

namespace semailles::frontend {

// A backend answer a routine awaits: hand done() to the client, then co_await future. The callback
// holds only the shared slot, so an answer that comes after the routine's component is gone is dropped.
template <class T> struct ReponseBackend {
    platform::Future<online::Answer<T>> future;
    std::function<void(online::Answer<T>)> done() const {
        return [future = future](online::Answer<T> a) { future.set(std::move(a)); };
    }
};

} // namespace semailles::frontend
