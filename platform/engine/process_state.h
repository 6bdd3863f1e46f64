#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace semailles::platform {

// A part the wiring must make, looked up before it was made.
class MissingState : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A part of the game that the wiring makes (the files it reads, the services it reaches), as opposed to
// a value that starts empty: such a type says `static constexpr bool madeByTheWiring = true;`.
template <class T>
concept MadeByTheWiring = T::madeByTheWiring;

// The readable name of a type, for messages.
std::string typeName(const std::type_info& type);

// The process-wide values of the game (the match configuration, the side registries, the
// managers' shared fields), one value per type. A value is created on first use; a part made by the
// wiring only by provide(), and a lookup of one never provided throws MissingState naming its type.
// Owned by the engine that the application builds, so a test that builds a fresh engine starts from
// fresh values.
class ProcessState {
public:
    template <class T> T& get() {
        if (auto found = slots_.find(&typeKey<T>); found != slots_.end())
            return *static_cast<T*>(found->second.get());
        if constexpr (MadeByTheWiring<T>)
            throw MissingState(typeName(typeid(T)) + " was never made: the wiring provides it");
        else
            return make<T>();
    }
    // Made by the wiring (or a test standing for it); a second call returns the one made.
    template <class T> T& provide() {
        if (auto found = slots_.find(&typeKey<T>); found != slots_.end())
            return *static_cast<T*>(found->second.get());
        return make<T>();
    }

private:
    template <class T> T& make() {
        auto value = std::make_shared<T>();
        T& made = *value;
        slots_[&typeKey<T>] = std::move(value);
        return made;
    }
    // One address per type, cheaper to hash than a type's name: components read these every frame.
    template <class T> static constexpr char typeKey = 0;
    std::unordered_map<const void*, std::shared_ptr<void>> slots_;
};

} // namespace semailles::platform
