#pragma once

#include <memory>
#include <unordered_map>

namespace semailles::platform {

// The process-wide values of the game (the match configuration, the side registries, the
// managers' shared fields), one value per type, created on first use. Owned by the engine that
// the application builds, so a test that builds a fresh engine starts from fresh values.
class ProcessState {
public:
    template <class T> T& get() {
        auto& slot = slots_[&typeKey<T>];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    // One address per type, cheaper to hash than a type's name: components read these every frame.
    template <class T> static constexpr char typeKey = 0;
    std::unordered_map<const void*, std::shared_ptr<void>> slots_;
};

} // namespace semailles::platform
