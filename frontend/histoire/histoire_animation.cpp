/*
 * Plays the story cut-scenes as timed routines: a text panel slides in, a voice clip starts, and
 * the continue button appears after a fixed wait. The shared base class owns the audio source and
 * these steps; the opening story chains seven texts through a counter, while the scene after a
 * boss shows the one text that matches the chosen plan. Pressing continue hides the button before
 * the next step, so a step cannot be started twice. Both stories end by loading the dashboard.
 */
#include "frontend/histoire/histoire_animation.h"

#include "frontend/lang/lang.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/match_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

#include <array>

namespace semailles::frontend {

using platform::seconds;

// The source belongs to this component: it is created here, before the first clip is asked for in
// start(), and released in onDestroy().
void PlancheHistoire::awake() {
    source_ = engine().audio().createSource();
}

void PlancheHistoire::onDestroy() {
    engine().audio().destroySource(source_);
}

void PlancheHistoire::animationAppirationTexte() {
    startRoutine(apparition());
}

// The slide starts after 0.5 s and takes 3 s, so the panel is in place 3.5 s after the call.
platform::Routine PlancheHistoire::apparition() {
    co_await seconds(kAvantTexte);
    if (panelexte) engine().tweens().move(*panelexte, FinDeplacementTexte1, kGlissement);
}

void PlancheHistoire::jouerSon(int position, platform::GameObject* btnSuivant) {
    // Stops the previous wait as well as replacing the clip; otherwise the older routine could
    // show the button too early for the new text.
    stopRoutine(sonRoutine_);
    sonRoutine_ = startRoutine(son(position, btnSuivant));
}

platform::Routine PlancheHistoire::son(int position, platform::GameObject* bouton) {
    auto& audio = engine().audio();
    audio.stop(source_);
    // A position without a clip plays nothing, but the button still appears after the wait, so the
    // story can go on.
    if (position >= 0 && position < static_cast<int>(listeSonTexteAnglais.size()))
        audio.playOneShot(source_, listeSonTexteAnglais[position]);
    co_await seconds(kAttenteBouton);
    if (bouton) bouton->setActive(true);
}

void PlancheHistoire::montrerTexte(const std::string& cle) {
    if (texteHistoire) texteHistoire->text = Lang::Get(engine(), cle);
}

void PlancheHistoire::cacherBouton() {
    if (buttonContinuer) buttonContinuer->setActive(false);
}

void PlancheHistoire::changerPlanche(std::string sprite, std::string cleTexte, int position) {
    startRoutine(planche(std::move(sprite), std::move(cleTexte), position));
}

// The strings are taken by value because the routine outlives the call that started it and still
// needs them after its waits. Counted from the call: the panel slides away until 3 s, the picture
// fades out until 3.5 s, and the new one fades in until 5 s. The text panel is back at 7 s and the
// button shows at 13.5 s.
platform::Routine PlancheHistoire::planche(std::string sprite, std::string cleTexte, int position) {
    auto& tweens = engine().tweens();
    // Hidden first, so that a second press cannot start another change during the move.
    cacherBouton();
    if (panelexte) tweens.move(*panelexte, FinDeplacementTexte2, kGlissement);
    co_await seconds(kGlissement);
    if (imageHistoire) tweens.fade(*imageHistoire, 0, kFonduSortie);
    co_await seconds(kFonduSortie);
    if (imageHistoire) {
        // Swapped once the fade-out time has passed, so the change of picture is not seen.
        imageHistoire->sprite = sprite;
        tweens.fade(*imageHistoire, 1, kFonduEntree);
    }
    // The text changes while the panel is off the screen, then the panel brings it in.
    montrerTexte(cleTexte);
    animationAppirationTexte();
    jouerSon(position, buttonContinuer);
}

// Same picture and same panel: the text is replaced in place after 0.5 s, and the button returns
// 10 s later.
void PlancheHistoire::texteSuivant(std::string cleTexte, int position) {
    cacherBouton();
    startRoutine(apres(std::move(cleTexte), position));
}

platform::Routine PlancheHistoire::apres(std::string cleTexte, int position) {
    co_await seconds(kAvantTexte);
    montrerTexte(cleTexte);
    jouerSon(position, buttonContinuer);
}

void HistoireAnimation::start() {
    // Seen once, however it was reached (the hub or the tutorial's end): the hub then goes to the dashboard.
    engine().settings().setInt(progress::keys::HistoireDejaVu, 1);
    montrerTexte("game.histoiretexte1");
    if (tapToContinue) tapToContinue->text = Lang::Get(engine(), "game.taptocontinue");
    animationAppirationTexte();
    jouerSon(0, buttonContinuer);
}

void HistoireAnimation::gestionButtonContinuer() {
    // Despite its name, planche counts texts, including those that keep the same picture. In case
    // 2 the third text is showing; the press brings up game.histoiretexte4 with clip 3, as clips
    // are counted from 0.
    switch (planche) {
    case 0:
        changerPlanche("Histoire/planche4c", "game.histoiretexte2", 1);
        break;
    case 1:
        changerPlanche("Histoire/planche3c", "game.histoiretexte3", 2);
        break;
    case 2:
        texteSuivant("game.histoiretexte4", 3);
        break;
    case 3:
        texteSuivant("game.histoiretexte5", 4);
        break;
    case 4:
        changerPlanche("Histoire/planche5c", "game.histoiretexte6", 5);
        break;
    case 5:
        texteSuivant("game.histoiretexte7", 6);
        break;
    case 6:
        // The counter still goes up to 7 after this, so further presses fall into the default case
        // and do not load the scene again.
        loadScene(engine(), kSceneTableauDeBordHistoire);
        break;
    default:
        return;
    }
    ++planche;
}

void HistoireAnimationSuite::start() {
    const auto& config = state<match::MatchConfig>();
    // Outside the story mode nothing is started: no text, no slide and no voice.
    if (!config.isModeAventure()) return;
    using board::Plan;
    constexpr std::array<std::pair<Plan, const char*>, 4> textes{{{Plan::General, "game.histoiretexte8"},
                                                                  {Plan::Griot, "game.histoiretexte9"},
                                                                  {Plan::Marchand, "game.histoiretexte10"},
                                                                  {Plan::BigBoss, "game.histoiretexte11"}}};
    // The plan comes from the configuration written when the match was launched. A plan missing
    // from the table leaves the text as the scene built it, while the panel and the voice still
    // start.
    for (const auto& [plan, cle] : textes)
        if (plan == config.planChoisi) montrerTexte(cle);
    if (tapToContinue) tapToContinue->text = Lang::Get(engine(), "game.taptocontinue");
    animationAppirationTexte();
    // Position 0, because the scene gives this component a single clip.
    jouerSon(0, buttonContinuer);
}

void HistoireAnimationSuite::gestionButtonContinuer() {
    loadScene(engine(), kSceneTableauDeBordHistoire);
}

} // namespace semailles::frontend
