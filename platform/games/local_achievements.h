#pragma once

#include "platform/services/games_service.h"
#include "platform/services/private_files.h"

#include <string>
#include <vector>

namespace semailles::platform {

// The achievements' progress on this device, in a private file. Progress only grows.
class LocalAchievements {
  public:
    explicit LocalAchievements(PrivateFiles& files) : files_(files) {}
    // false when the file could not be written.
    bool report(const std::string& id, double percent);
    std::vector<GamesService::Achievement> all() const;

  private:
    PrivateFiles& files_;
};

} // namespace semailles::platform
