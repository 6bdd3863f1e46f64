#pragma once

#include "history/match_record.h"
#include "history/match_text.h"

#include <filesystem>
#include <string>

namespace semailles::history {

// Reads a match file from the disk: refused (line 0) when it cannot be opened, is not a regular file or is
// larger than the bound, otherwise read as readMatchText reads it.
MatchTextRead readMatchFile(const std::filesystem::path& path);

// Writes the match to path through a temporary file beside it and a rename, so that a failure leaves no
// half-written file; an existing regular file is replaced. Empty when done, otherwise why not.
std::string writeMatchFile(const std::filesystem::path& path, const MatchRecord& record);

} // namespace semailles::history
