#pragma once

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class GestionnaireAttaque;
class GestionnaireMap;

// The zone map on the hub's map picture ("map/terre"): the 32 flags from the zones resource, the team
// emblem, the loading picture and the bird, with the map's managers.
GestionnaireMap& construireCarte(platform::GameObject& carte);
// The zone panel, the attack options and the message panel, over the hub's buttons; returns the attacks'
// manager.
GestionnaireAttaque& construirePanneauxCarte(platform::GameObject& root, GestionnaireMap& carte);

} // namespace semailles::frontend
