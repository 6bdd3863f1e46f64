#include "match/scene/scene_lookup.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

#include <string>

namespace semailles::match {

platform::GameObject* objet(platform::Engine& engine, std::string_view nom) {
    platform::GameObject* o = engine.findIncludingInactive(nom);
    // Every name looked up is one the scene builds: a miss is a fault, and the tests fail on this line.
    if (!o) engine.log().error(std::string(kObjetAbsent) + std::string(nom));
    return o;
}

platform::Text* texte(platform::Engine& engine, std::string_view nom) {
    platform::GameObject* o = objet(engine, nom);
    return o ? o->getComponent<platform::Text>() : nullptr;
}

void ecrire(platform::Engine& engine, std::string_view nom, const std::string& valeur) {
    if (platform::Text* t = texte(engine, nom)) t->text = valeur;
}

void montrer(platform::Engine& engine, std::string_view nom, bool visible) {
    if (platform::GameObject* o = objet(engine, nom)) o->setActive(visible);
}

} // namespace semailles::match
