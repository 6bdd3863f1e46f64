// What the desktop games service reads from outside: the backend's board answers, and its own files
// as a damaged or hand-edited data folder may hold them.
#include "platform/games/kept_boards.h"
#include "platform/games/local_achievements.h"
#include "platform/games/pending_scores.h"
#include "platform/settings/memory_private_files.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)readBoardAnswer(text);
    MemoryPrivateFiles files;
    for (const char* name : {"games_pending.json", "games_boards.json", "games_achievements.json"})
        files.write(name, text);
    PendingScores pending(files);
    pending.add({"id", "board", 1});
    KeptBoards boards(files);
    (void)boards.get("board");
    boards.keep("board", {}, 10);
    LocalAchievements achievements(files);
    (void)achievements.all();
    achievements.report("id", 50);
    return 0;
}
