#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// While the networked map-attack flag is set, the match is an online zone match whose variant is the
// attack's stored one; asserted at the start of the match and again at every turn.
void appliquerAttaqueEnReseau(platform::Engine& engine);

} // namespace semailles::match
