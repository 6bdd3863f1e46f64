#pragma once

#include "board/hole.h"
#include "board/hole_names.h"
#include "board/side.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

#include <deque>
#include <string>

namespace semailles::platform {
class GameObject;
class Random;
class Text;
} // namespace semailles::platform

namespace semailles::match {

class UnTrou;

// Process-wide: the hole a touch named, from input to the turn engine.
struct TrouTouche {
    std::string nomTrouDetecteApresClickPion; // touched, not yet resolved
    UnTrou* GoTrouDetecteApresClick = nullptr; // resolved, to be played
};

// One of the 32 holes as drawn: how many seeds, the label showing that number, the pooled seeds inside.
class UnTrou : public platform::Component {
public:
    UnTrou(board::Side side, board::HoleCoord coord, platform::Text* label)
        : textnbPion(label), side_(side), coord_(coord), nom_(board::holeName(side, coord)) {}

    board::Side side() const { return side_; }
    board::HoleCoord coord() const { return coord_; }
    const std::string& nom() const { return nom_; }

    platform::Text* textnbPion;
    int nbPion = 0;
    void setNbPion(int count) { nbPion = count; }
    void setTextNbPion(const std::string& text);
    // Count and label together, the label as "<b>" + count + "</b>".
    void setNbEtLabel(int count);

    std::deque<platform::GameObject*> listePion;
    // The first seed, taken from the hole; nullptr when the list is empty.
    platform::GameObject* RemoveFirst();
    // A point for a new seed: the hole's position and a uniform point inside a circle of radius 21.
    platform::Vec3 getRandomPointForPawn(platform::Random& random) const;

    void awake() override;
    // Resolves a pending touch on the frame after it.
    void update() override;

private:
    board::Side side_;
    board::HoleCoord coord_;
    std::string nom_;
    TrouTouche* touche_ = nullptr; // process-wide, looked up once: every hole checks it every frame
};

// "<b>" + count + "</b>", as every count label is written.
std::string labelNombre(int count);

// Touch input on a hole's touch target, named after the hole plus one character.
void toucherTrou(platform::Engine& engine, std::string_view nomControle);

} // namespace semailles::match
