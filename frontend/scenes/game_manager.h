#pragma once

#include "platform/engine/component.h"

#include <string>

namespace semailles::frontend {

struct GameManagerRegistry {
    platform::Component* instance = nullptr;
};

// The object that lives across every scene load. A second one, made by a scene's template,
// destroys itself.
class GameManager : public platform::Component {
public:
    void awake() override;
    void onDestroy() override;
};

// Placed in scenes: makes the persistent object from its template when there is none yet,
// then quiets the loading screen of the named persistent object.
class Loader : public platform::Component {
public:
    explicit Loader(std::string templateName = "GameManager", std::string quietObject = "GameManager(Clone)")
        : templateName_(std::move(templateName)), quietObject_(std::move(quietObject)) {}
    void awake() override;

private:
    std::string templateName_;
    std::string quietObject_;
};

class LoaderParametre : public Loader {
public:
    explicit LoaderParametre(std::string templateName = "GameManager")
        : Loader(std::move(templateName), "_GMSettings(Clone)") {}
};

} // namespace semailles::frontend
