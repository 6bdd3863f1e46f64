#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The controls and texts the screens are made of, to look at and try: a panel, buttons in
// use and out of use, text and password fields, labels in three scripts with bold runs, fill
// amounts, and the music and effects buttons over the main theme.
void registerDemoControlsScene(platform::Engine& engine);
inline constexpr const char* demoControlsSceneName = "DemoInterface";

} // namespace semailles::app
