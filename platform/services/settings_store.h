#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace semailles::platform {

// The persistent store of small values. Keys are exact byte strings. An absent key, or one
// holding another type than the one asked for, reads as 0, 0.0f or the empty text.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Every write is already durable when it returns; flush is the explicit checkpoint callers ask for.
    // Inside a transaction it does nothing: the transaction stores its writes at its end.
    virtual void flush() = 0;

    // Runs fn as one change: the writes it makes are stored together, so that a crash leaves the store
    // as it was before fn or as fn left it, never in between. Reads inside fn see its writes. A
    // transaction begun inside another is part of it: only the outermost one stores. When fn throws,
    // the writes it made are undone (an enclosing transaction keeps its own) and the exception goes on.
    virtual void transaction(const std::function<void()>& fn) = 0;
};

} // namespace semailles::platform
