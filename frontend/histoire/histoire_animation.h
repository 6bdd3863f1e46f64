#pragma once

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/routine.h"
#include "platform/services/audio.h"

#include <string>
#include <vector>

namespace semailles::platform {
class GameObject;
class Image;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

// What every story cut-scene does: a text panel that slides in, a voice clip, and a continue button shown
// only once the clip has had time to play; a board change moves the panel away and fades one picture into the
// next.
class PlancheHistoire : public platform::Component {
  public:
    // The continue button waits this long after each text; the text panel takes this long to slide.
    static constexpr double kAttenteBouton = 10;
    static constexpr double kGlissement = 3;
    static constexpr double kAvantTexte = 0.5;
    static constexpr double kFonduSortie = 0.5;
    static constexpr double kFonduEntree = 1.5;

    std::vector<std::string> listeSonTexteAnglais; // one voice clip per text
    platform::GameObject* panelexte = nullptr;
    platform::Vec3 FinDeplacementTexte1; // where the panel shows
    platform::Vec3 FinDeplacementTexte2; // where it is put away
    platform::GameObject* buttonContinuer = nullptr;
    platform::Image* imageHistoire = nullptr;
    platform::Text* tapToContinue = nullptr;
    platform::Text* texteHistoire = nullptr;

    void awake() override;
    void onDestroy() override;

    void animationAppirationTexte();
    void jouerSon(int position, platform::GameObject* btnSuivant);
    void changerPlanche(std::string sprite, std::string cleTexte, int position);

  protected:
    // The text of `cle` shown; then clip `position` after `attente` seconds.
    void montrerTexte(const std::string& cle);
    void texteSuivant(std::string cleTexte, int position);
    void cacherBouton();

  private:
    platform::Routine apparition();
    platform::Routine son(int position, platform::GameObject* bouton);
    platform::Routine planche(std::string sprite, std::string cleTexte, int position);
    platform::Routine apres(std::string cleTexte, int position);

    platform::AudioSourceId source_{};
    platform::RoutineId sonRoutine_{};
};

// The opening story "Histoire": seven texts over three boards, then the dashboard.
class HistoireAnimation final : public PlancheHistoire {
  public:
    int planche = 0;
    void start() override;
    void gestionButtonContinuer();
};

// The scene after a boss's defeat: its one text, then the dashboard.
class HistoireAnimationSuite final : public PlancheHistoire {
  public:
    void start() override;
    void gestionButtonContinuer();
};

} // namespace semailles::frontend
