#pragma once

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class GestionLangueParametres;

// The settings panel's language part: the "languages" title and one button per language,
// each named in its own language, under `parent`.
GestionLangueParametres& addLanguagePanel(platform::GameObject& parent);

} // namespace semailles::frontend
