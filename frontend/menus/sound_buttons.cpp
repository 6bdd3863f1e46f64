/*
 * Builds the two sound buttons of a menu scene and, separately, the root objects that carry its
 * music. The ClickSound on "Sons" is made first: it keeps each button's Image, and each click
 * handler calls back into it.
 */
#include "frontend/menus/sound_buttons.h"

#include "frontend/audio/click_sound.h"
#include "frontend/audio/music_between_scene.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

namespace semailles::frontend {

using namespace platform;

ClickSound& addSoundButtons(GameObject& parent, const std::string& scene, float x, float y) {
    auto& sounds = parent.createChild("Sons");
    auto& click = sounds.addComponent<ClickSound>();
    // The centres are 100 apart and the pictures 80 wide, which leaves a gap of 20 between the
    // buttons.
    auto& music = picture(parent, "BoutonMusique", ClickSound::imageMusicOn, {x - 50, y, 0}, {80, 80});
    auto& effets = picture(parent, "BoutonEffets", ClickSound::imageEffetOn, {x + 50, y, 0}, {80, 80});
    click.musicButtonImage = music.getComponent<Image>();
    click.effetButtonImage = effets.getComponent<Image>();
    // The handlers run long after this call returns, so they hold a plain pointer to the
    // component, which sits under the same parent as the buttons.
    ClickSound* clickSound = &click;
    music.addComponent<Button>().onClickHandlers.addListener(
        [clickSound, scene] { clickSound->stopMusique(scene); });
    effets.addComponent<Button>().onClickHandlers.addListener([clickSound] {
        clickSound->stopEffet("Sons");
        clickSound->playSound();
    });
    return click;
}

void addMainTheme(Scene& scene) {
    // Last of the roots: it leaves the scene for the persistent one as it wakes.
    scene.createObject("MusiqueMenu").addComponent<ActiverMusicPrincipale>();
    scene.createObject("Music").addComponent<MusicBetweenScene>();
}

} // namespace semailles::frontend
