#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace semailles::analyse {

// Runs one command of the analysis tool (arguments without the program name); returns the exit status:
// 0 done, 1 move refused, 2 bad input.
int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

} // namespace semailles::analyse
