/*
 * Gives each component type T one shared instance, kept in a registry in the engine's state.
 * Instance() returns the known one, else adopts one from the loaded scenes, else creates it. Once
 * a T has been destroyed, onDestroy() has marked its type and Instance() answers null, so callers
 * must check the result.
 */
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace semailles::frontend {

// Bookkeeping of the process-wide components, one entry per component type.
struct SingletonRegistry {
    struct Entry {
        platform::Component* instance = nullptr;
        // Set when a T is destroyed, whatever the cause; nothing here clears it.
        bool applicationIsQuitting = false;
    };
    std::mutex lock;
    // Looking a type up with [] adds an empty entry the first time.
    std::unordered_map<std::type_index, Entry> entries;
};

// A component of which the process has one instance, found in the loaded scenes or created
// as a persistent object. T names itself with `static constexpr const char* singletonName`.
template <class T> class Singleton : public platform::Component {
public:
    static T* Instance(platform::Engine& engine) {
        auto& registry = engine.state<SingletonRegistry>();
        const std::string typeName = T::singletonName;
        if (registry.entries[typeid(T)].applicationIsQuitting) {
            engine.log().warning("[Singleton] Instance '" + typeName +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // One lock serves every type, is not recursive and is held while a new T is built, so T's
        // constructor must not ask for a singleton itself.
        std::lock_guard guard(registry.lock);
        auto& entry = registry.entries[typeid(T)];
        if (!entry.instance) {
            auto existing = engine.findComponents<T>();
            if (!existing.empty()) entry.instance = existing.front();
            // With several found, the first is already stored: it is returned here and by later
            // calls, which skip the search and this error.
            if (existing.size() > 1) {
                engine.log().error("[Singleton] Something went really wrong  - there should never be more than 1 "
                                   "singleton! Reopening the scene might fix it.");
                return static_cast<T*>(entry.instance);
            }
            if (!entry.instance) {
                // Made in the persistent scene, so that loading another scene does not take it
                // away.
                auto& object = engine.persistentScene().createObject("(singleton) " + typeName);
                entry.instance = &object.addComponent<T>();
                engine.log().info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                                  object.name() + "' was created with DontDestroyOnLoad.");
            } else {
                engine.log().info("[Singleton] Using instance already created: " + entry.instance->gameObject().name());
            }
        }
        return static_cast<T*>(entry.instance);
    }

    // A T that overrides this must call it too, or the registry keeps a pointer to a destroyed
    // component.
    void onDestroy() override {
        auto& entry = engine().template state<SingletonRegistry>().entries[typeid(T)];
        entry.applicationIsQuitting = true;
        if (entry.instance == this) entry.instance = nullptr;
    }
};

} // namespace semailles::frontend
