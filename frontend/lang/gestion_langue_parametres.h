#pragma once

#include "platform/engine/component.h"

#include <string_view>

#include <string>
#include <utility>
#include <vector>

namespace semailles::platform {
class Image;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

// The language buttons of the settings panel. A choice holds for the rest of the run and,
// stored, for the next runs.
class GestionLangueParametres : public platform::Component {
  public:
    platform::Text* textLangues = nullptr;
    platform::Text* textChargement = nullptr;
    platform::Text* textMusiqueAndEffects = nullptr;
    // The five buttons' pictures with their language names: the one in use is marked.
    std::vector<std::pair<platform::Image*, std::string>> languageButtons;

    void start() override { markChosen(); }

    void francais();
    void anglais();
    void espagnol();
    void japonais();
    void russe();

  private:
    void choisir(std::string_view languageName);
    void refreshLabels();
    void markChosen();
};

} // namespace semailles::frontend
