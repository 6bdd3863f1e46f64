#pragma once

#include "board/hole.h"
#include "board/side.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::match {

// The networked objects of one device's match: the view the room gave each hole, this device's sixteen
// and the other's, and this device's game manager. Only the touched hole travels between the devices, by
// its view: this is where a view becomes a hole and a hole a view.
class ObjetsEnReseau {
public:
    struct TrouCree {
        board::HoleCoord hole;
        std::string nom;
    };
    // The room made a hole's view for this device: it is the next of its sixteen, in scan order; none
    // once all sixteen are made.
    std::optional<TrouCree> creerTrou(int viewId, board::Side side);
    // The other device placed one of its holes on that view.
    void placerTrou(int viewId, std::string nom) { noms_[viewId] = std::move(nom); }
    std::optional<std::string> nomDe(int viewId) const;
    // This device's own hole's view, to touch it.
    std::optional<int> vueDe(std::string_view nom) const;

    void setGameManager(int viewId) { gameManager_ = viewId; }
    int gameManager() const { return gameManager_; } // 0 before the room made it

private:
    int crees_ = 0;
    std::map<int, std::string> noms_;               // view -> hole name, both sides
    std::map<std::string, int, std::less<>> vues_; // this device's hole name -> view
    int gameManager_ = 0;
};

} // namespace semailles::match
