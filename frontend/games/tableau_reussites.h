#pragma once

#include "frontend/games/games_ids.h"
#include "platform/engine/component.h"

#include <array>
#include <memory>
#include <string>

namespace semailles::platform {
class Text;
}

namespace semailles::frontend {

// The achievements screen: the fifteen achievements, each with its title, how it is earned and
// whether it is.
class TableauReussites : public platform::Component {
  public:
    struct Entry {
        std::string GamesIds::*id;
        const char* key; // "game.jeux.reussite.<key>" and "...<key>.description"
    };
    static const std::array<Entry, 15> kReussites;

    explicit TableauReussites(GamesIds ids) : ids_(std::move(ids)) {}

    // Set by the scene: each achievement's state label.
    std::array<platform::Text*, 15> etats{};
    platform::Text* textCompte = nullptr;

    void start() override;
    int obtenues() const { return obtenues_; }

  private:
    GamesIds ids_;
    int obtenues_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace semailles::frontend
