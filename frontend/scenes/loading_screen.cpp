/*
 * Builds the loading screen in code: a full-canvas background with an indicator and a label, all
 * handed to the LoadLevel that shows and turns them.
 */
#include "frontend/scenes/loading_screen.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/scenes/load_level.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

LoadLevel& addLoadingScreen(platform::GameObject& holder) {
    auto& screen = holder.createChild("LoadingScreen");
    // Half of 1280 x 720, the middle of the canvas.
    screen.transform.position = {640, 360, 0};
    screen.transform.size = {1280, 720};
    screen.addComponent<platform::Image>("ui/fond");
    auto& indicator = screen.createChild("LoadingIndicator");
    indicator.transform.position = {0, 40, 0};
    indicator.transform.size = {128, 128};
    auto& indicatorImage = indicator.addComponent<platform::Image>("ui/loading");
    auto& label = screen.createChild("LoadingText");
    label.transform.position = {0, 140, 0};
    label.transform.size = {600, 60};
    auto& text = label.addComponent<platform::Text>();
    text.fontSize = 34;
    label.addComponent<KeyedText>("game.chargement");
    screen.setActive(false);

    // Added to the holder and not to the screen, so the component is not switched off along with
    // the hidden screen and can run the load that shows it.
    return holder.addComponent<LoadLevel>(&screen, &indicatorImage, &text);
}

} // namespace semailles::frontend
