#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct USpoofChecker;

namespace semailles::backend {

// A player name as it is compared and stored: NFKC, without invisible or control characters,
// trimmed, no "+" (the friend list's separator). `lookalikeKey` is the same for names that read
// alike (a Cyrillic "о" for a Latin "o"): two accounts never share one.
struct PlayerName {
    std::string text;
    std::string lookalikeKey;
};

class PlayerNames {
  public:
    PlayerNames();
    ~PlayerNames();
    PlayerNames(const PlayerNames&) = delete;
    PlayerNames& operator=(const PlayerNames&) = delete;

    // nullopt when nothing usable is left, or the name holds a "+".
    std::optional<PlayerName> normalise(std::string_view raw) const;

  private:
    USpoofChecker* checker_ = nullptr;
};

} // namespace semailles::backend
