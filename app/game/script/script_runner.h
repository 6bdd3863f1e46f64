#pragma once

#include <cstddef>
#include <filesystem>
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

    // Opens the first scene and runs it until it shows; false (said on `out`) when it never does.
    bool open(const std::string& scene);
    int run(std::istream& script);

  private:
    // False once the script is over (quit, or the game ended).
    bool execute(const std::string& line);

    platform::HeadlessDriver& driver_;
    std::ostream& out_;
    std::filesystem::path pictures_;
    bool failed_ = false;
    std::size_t pagesReported_ = 0; // web pages already said
};

} // namespace semailles::app
