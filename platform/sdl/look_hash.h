#pragma once

#include "platform/engine/geometry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace semailles::platform::sdl {

// FNV-1a over the bytes of what is drawn: equal looks give equal values.
struct LookHash {
    std::uint64_t value = 1469598103934665603ull;
    void bytes(const void* data, std::size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(std::string_view s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(Color c) { add(c.r), add(c.g), add(c.b), add(c.a); }
};

} // namespace semailles::platform::sdl
