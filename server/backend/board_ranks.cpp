/*
 * Numbers a sorted list in one forward pass, each tie copying the rank just written to its
 * predecessor.
 */
#include "server/backend/board_ranks.h"

namespace semailles::backend {

void rankInOrder(std::vector<BoardEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].rank = i > 0 && entries[i].score == entries[i - 1].score
                              ? entries[i - 1].rank
                              : static_cast<std::int64_t>(i + 1);
}

} // namespace semailles::backend
