#pragma once

#include "board/hole.h"
#include "board/hole_names.h"
#include "board/side.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

#include <string>

namespace semailles::platform {
class Random;
class Text;
} // namespace semailles::platform

namespace semailles::match {

class MatchBoard;

// One of the 32 holes as drawn: where it is and the label showing its count. The count itself lives in the
// match's board model; the hole only shows it.
class UnTrou : public platform::Component {
public:
    UnTrou(board::Side side, board::HoleCoord coord, platform::Text* label)
        : textnbPion(label), side_(side), coord_(coord), nom_(board::holeName(side, coord)) {}

    board::Side side() const { return side_; }
    board::HoleCoord coord() const { return coord_; }
    const std::string& nom() const { return nom_; }

    platform::Text* textnbPion;
    int nbPion() const;
    void setTextNbPion(const std::string& text);
    // The label as every count label is written.
    void afficher(int count);

    // A point for a new seed: the hole's position and a uniform point inside a circle of radius 21.
    platform::Vec3 getRandomPointForPawn(platform::Random& random) const;

    void awake() override;

private:
    board::Side side_;
    board::HoleCoord coord_;
    std::string nom_;
    const MatchBoard* board_ = nullptr;
};

// "<b>" + count + "</b>", as every count label is written.
std::string labelNombre(int count);

// Touch input on a hole's touch target, named after the hole plus one character: offline a move request,
// online the hole sent to the room when it is this device's side.
void toucherTrou(platform::Engine& engine, std::string_view nomControle);

} // namespace semailles::match
