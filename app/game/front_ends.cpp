/*
 * Picks how the game is shown and turns the outcome into an exit status. The scene name is checked
 * first, then the optional trace and autoplay are attached and the scene load is requested, and
 * only then does a screenshot writer, a window or the text loop take the engine. A window that
 * cannot open is no failure, since the terminal takes over.
 */
#include "app/game/front_ends.h"

#include "app/game/game_wiring.h"
#include "app/game/hint_autoplay.h"
#include "app/game/match_trace.h"
#include "app/game/terminal/text_loop.h"
#include "platform/engine/engine.h"
#include "platform/sdl/screenshot.h"
#include "app/game/window/window_front_end.h"
#include "platform/settings/data_folder.h"

#include <iostream>

namespace semailles::app {

int runFrontEnd(platform::Engine& engine, const CommandLine& line, const std::filesystem::path& assets) {
    std::string first = line.scene.value_or(firstScene);
    // Checked before anything is created; the status is 2, as for a bad command line.
    if (!engine.registry().find(first)) {
        std::cerr << "semailles: no scene named '" << first << "'\n";
        return 2;
    }
    // Started ahead of the scene load, so the tracer is already there for the first screen.
    if (line.trace && !startMatchTrace(engine, *line.trace)) {
        std::cerr << "semailles: cannot write the trace file '" << *line.trace << "'\n";
        return 1;
    }
    if (line.autoplay) startHintAutoplay(engine);
    engine.loadSceneAsync(first);
    std::filesystem::path pictures = assets / "pictures";

    if (line.screenshot) {
        std::string error;
        if (!platform::sdl::writeScreenshot(engine, pictures, *line.screenshot, line.frames, error)) {
            std::cerr << "semailles: no screenshot: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (!line.text) {
        std::string why;
        if (auto window =
                platform::sdl::WindowFrontEnd::open(pictures, platform::processEnvironment(), why)) {
            window->run(engine);
            return 0;
        }
        std::cout << "No window (" << why << "): playing in this terminal.\n";
    }
    return runTextLoop(engine);
}

} // namespace semailles::app
