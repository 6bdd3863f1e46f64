/*
 * Shows a tutorial text, then waits before bringing back the next button and running the
 * follow-up.
 */
#include "match/kinds/texte_tutoriel.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

// The text and callback are taken by value so that they last across the wait; btnSuite must still
// exist when it ends.
platform::Routine afficherTexteTutoriel(platform::Text* label, platform::GameObject* btnSuite,
                                        std::string texte, std::function<void()> suite) {
    if (label) label->text = std::move(texte);
    if (btnSuite) btnSuite->setActive(false);
    co_await platform::seconds(kLectureTutoriel);
    if (btnSuite) btnSuite->setActive(true);
    if (suite) suite();
}

} // namespace semailles::match
