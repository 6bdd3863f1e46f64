#pragma once

#include <pthread.h>

namespace semailles::service {

// Names the calling thread, so that `top -H` and a profiler tell a server's threads apart.
// Linux keeps the first 15 characters.
inline void nameThisThread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}

} // namespace semailles::service
