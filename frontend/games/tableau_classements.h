#pragma once

#include "frontend/games/games_ids.h"
#include "platform/engine/component.h"
#include "platform/services/games_service.h"

#include <array>
#include <memory>

namespace semailles::platform {
class Text;
}

namespace semailles::frontend {

// The leaderboards screen: one board at a time, its best 20 and the player's own rank, with
// buttons to the previous and next boards. What it shows is the service's last known state.
class TableauClassements : public platform::Component {
  public:
    static constexpr int kRows = 20;
    struct Entry {
        match::Classement classement;
        const char* nameKey;
    };
    static const std::array<Entry, 11> kClassements;

    explicit TableauClassements(GamesIds ids) : ids_(std::move(ids)) {}

    // Set by the scene.
    platform::Text* textNom = nullptr;
    platform::Text* textMonRang = nullptr;
    platform::Text* textVide = nullptr;
    struct Ligne {
        platform::Text* rang = nullptr;
        platform::Text* joueur = nullptr;
        platform::Text* score = nullptr;
    };
    std::array<Ligne, kRows> lignes{};

    void start() override;
    void precedent();
    void suivant();
    std::size_t index() const { return index_; }

  private:
    void charger();
    void afficher(const platform::GamesService::Board& board);

    GamesIds ids_;
    std::size_t index_ = 0;
    // The answers of boards read for an earlier screen or an earlier board are dropped.
    std::shared_ptr<std::size_t> request_ = std::make_shared<std::size_t>(0);
};

} // namespace semailles::frontend
