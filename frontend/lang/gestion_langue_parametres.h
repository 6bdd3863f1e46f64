#pragma once

#include "platform/engine/component.h"

#include <string_view>

namespace semailles::platform {
class Text;
}

namespace semailles::frontend {

// The language buttons of the settings panel. A choice holds for the rest of the run and,
// stored, for the next runs.
class GestionLangueParametres : public platform::Component {
public:
    platform::Text* textLangues = nullptr;
    platform::Text* textChargement = nullptr;
    platform::Text* textMusiqueAndEffects = nullptr;

    void francais();
    void anglais();
    void espagnol();
    void japonais();
    void russe();

private:
    void choisir(std::string_view languageName);
    void refreshLabels();
};

} // namespace semailles::frontend
