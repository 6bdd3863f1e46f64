#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace semailles::analyse {

// The commands over match files: "review FILE" and "check FILE" (arguments without the program name).
// Returns the exit status: 0 done, 2 bad input (a refused file among them).
int runMatchCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

bool isMatchCommand(std::string_view command);

} // namespace semailles::analyse
