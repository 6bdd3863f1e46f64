#pragma once

#include "platform/services/games_service.h"
#include "platform/services/private_files.h"

#include <optional>
#include <string>
#include <string_view>

namespace semailles::platform {

// A board as the backend answers it: {"top": [{"player", "score", "rank"}...], "mine": {...} or null}.
std::optional<GamesService::Board> readBoardAnswer(std::string_view json);

// The last board read of each id, kept in a private file: what the lists show while the backend is away.
class KeptBoards {
  public:
    explicit KeptBoards(PrivateFiles& files) : files_(files) {}
    GamesService::Board get(const std::string& boardId) const;
    // A board read with `asked` rows. A read of fewer rows than are kept (the sign-in asks for one, to learn
    // the player's own) updates the player's own row only: the list stays the last longer one read, whole.
    void keep(const std::string& boardId, const GamesService::Board& board, int asked);

  private:
    PrivateFiles& files_;
};

} // namespace semailles::platform
