#pragma once

#include "platform/engine/component.h"

#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace semailles::platform {
class Engine;
class GameObject;
} // namespace semailles::platform

namespace semailles::app {

// Appends what a player sees to a file, so that a script driving the window knows where to
// click and when: on each new screen, "screen NAME" and one "button NAME X Y" per button (its
// centre where the 1280 x 720 picture shows it, turned for the blue player online, shown or not),
// and the line again whenever a button moves or appears; then, during a match, a line whenever the
// match changes: "match turn=humain|bot|none ready=0|1 over=0|1 humain=... bot=...", the
// counts row 0 then row 1, columns 0 to 7, then "frame=N", the frame it was seen on.
// ready=1: the player may touch a hole; over=1 from the moment the match has a loser, whatever follows
// (the replay panel, or a story win's gold and cut-scene).
// A button of the screen, where the picture shows its centre.
struct TracedButton {
    const platform::GameObject* object;
    std::string name;
    long x, y;
};
std::vector<TracedButton> shownButtons(platform::Engine& engine);

class MatchTrace final : public platform::Component {
public:
    explicit MatchTrace(const std::string& file) : out_(file, std::ios::app) {}
    bool opened() const { return out_.is_open(); }
    void update() override;
    platform::Micros updateDue() const override;

private:
    bool screenTraced() const;
    bool buttonsMoved() const;
    // The line of the match on screen; empty when no match is.
    std::string matchLine() const;

    std::ofstream out_;
    std::string lastMatch_;
    std::map<const platform::GameObject*, std::tuple<std::string, long, long>> buttons_; // as last written
};

// The match line (without its frame) of the match on screen; empty when no match is.
std::string matchLine(platform::Engine& engine);

// Keeps a trace to `file` across every scene of the game; false when the file cannot be opened.
bool startMatchTrace(platform::Engine& engine, const std::string& file);

} // namespace semailles::app
