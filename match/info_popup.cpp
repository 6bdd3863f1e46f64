// The information pop-up: slides in, slides back, and with isRetour leaves for the map.
#include "match/scene_change.h"
#include "match/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::match {

using platform::seconds;

void TraitementsPartages::affichageInfoPopUp(std::string texte, bool isRetour) {
    startRoutine(popUp(std::move(texte), isRetour));
}

platform::Routine TraitementsPartages::popUp(std::string texte, bool isRetour) {
    platform::GameObject* popup = objet("PopUpInfo");
    if (!popup) co_return;
    montrer("BloqueurScene", true);
    ecrire("TextPopUpInfo", "<b>" + texte + "</b>");
    popup->setActive(true);
    // The online slide and its turned form on the second device belong to the networked match.
    const platform::Vec3 depart = popup->transform.position;
    engine().tweens().move(*popup, depart + platform::Vec3{0, 110, 0}, 1);
    co_await seconds(3);
    engine().tweens().move(*popup, depart, 1);
    co_await seconds(4);
    popup->setActive(false);
    if (!isRetour) co_return;
    montrer("BloqueurScene", false);
    co_await seconds(0.5);
    chargerScene(engine(), "Map");
}

} // namespace semailles::match
