#pragma once

#include <string_view>

namespace semailles::frontend {

// The account form's input rules. Written out by hand rather than as the usual regular expressions,
// whose nested repetitions take exponential time on a long address that almost matches.

// ^[a-zA-Z0-9_]+$
bool motDePasseValide(std::string_view mdp);
// ^([0-9a-zA-Z]([-.\w]*[0-9a-zA-Z])*@([0-9a-zA-Z][-\w]*[0-9a-zA-Z]\.)+[a-zA-Z]{2,9})$
bool emailValide(std::string_view email);

} // namespace semailles::frontend
