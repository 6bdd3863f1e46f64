#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace semailles::platform {
class HeadlessDriver;
}

namespace semailles::app {

// Plays a script of commands, one a line, on a game driven headless on virtual time: each
// command's outcome on one line of `out`. The exit status: 1 when a press was refused, an
// `until` ran out of time or a line could not be read, else 0.
class ScriptRunner {
  public:
    // `pictures`: where the screenshot command finds the game's pictures.
    ScriptRunner(platform::HeadlessDriver& driver, std::ostream& out, std::filesystem::path pictures)
        : driver_(driver), out_(out), pictures_(std::move(pictures)) {}

    // The game and its first scene: both come before the first command that needs the game
    // running, so that the settings a script sets first are there when the game reads them.
    void open(std::function<void()> wire, std::string scene) {
        wire_ = std::move(wire);
        firstScene_ = std::move(scene);
    }
    int run(std::istream& script);

  private:
    // False once the script is over (quit, or the game ended).
    bool execute(const std::string& line);
    // Loads the first scene if it is still to load; false (said on `out`) when it never loads.
    bool loadFirstScene();

    platform::HeadlessDriver& driver_;
    std::ostream& out_;
    std::filesystem::path pictures_;
    bool failed_ = false;
    std::size_t pagesReported_ = 0; // web pages already said
    std::function<void()> wire_;
    std::string firstScene_;
};

} // namespace semailles::app
