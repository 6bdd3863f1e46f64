/*
 * Polls the backend for this device's notifications and shows them one at a time in a banner that
 * outlives scene changes. An endless routine asks, then waits for one payload's display to finish
 * before starting the next, so a single string can hold the payload on screen. A tap on the banner
 * reads that string to choose between an attack room and a scene load. The banner must be built
 * before the routine starts, since showing a payload uses it unchecked.
 */
#include "frontend/accounts/reception_notifications.h"

#include "frontend/accounts/reponse_backend.h"
#include "frontend/lang/lang_state.h"
#include "frontend/lang/language_names.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"
#include "platform/services/desktop_notifications.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/settings_keys.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>
#include <utility>

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

// The text for the player's language when the payload has it, else English.
std::string texte(const nlohmann::json& payload, const LangState& langue) {
    const auto& contents = payload.value("contents", nlohmann::json::object());
    const std::string choisie = langue.langueChoisie.value_or(langue.langUtiliz);
    constexpr std::pair<std::string_view, const char*> kCodes[] = {
        {kFrench, "fr"}, {kSpanish, "es"}, {kJapanese, "ja"}, {kRussian, "ru"}};
    // A choice outside this table, or one whose translation is absent or not a string, falls
    // through to English: Spanish chosen with only "fr" and "en" present gives the "en" text. With
    // no usable English either, the result is empty and nothing is shown.
    for (const auto& [nom, code] : kCodes)
        if (choisie == nom && contents.contains(code) && contents[code].is_string()) return contents[code];
    if (contents.contains("en") && contents["en"].is_string()) return contents["en"];
    return {};
}

} // namespace

void ajouterReceptionNotifications(Engine& engine) {
    auto& holder = engine.createObject("ReceptionNotifications");
    holder.transform.position = {640, 360, 0};
    holder.transform.size = {1280, 720};
    holder.addComponent<ReceptionNotifications>();
    engine.dontDestroyOnLoad(holder);
}

void ReceptionNotifications::start() {
    backend_ = std::make_unique<online::BackendClient>(engine().http(), state<online::UrlJoueur>().valeur);
    progress::signerAvecLeProfil(*backend_, engine().files(), engine().log(), engine().clock());
    bandeau_ = &button(gameObject(), "Notification", "", {0, -300, 0}, {960, 100}, [this] { ouvrir(); });
    // A long alert wraps on two lines inside the banner rather than spill out of it.
    if (auto* texte = bandeau_->child("NotificationText")) {
        texte->transform.size = {900, 90};
        texte->getComponent<Text>()->fontSize = 26;
    }
    bandeau_->setActive(false);
    startRoutine(demander());
}

Routine ReceptionNotifications::demander() {
    for (;;) {
        co_await realSeconds(kIntervalle);
        auto& settings = engine().settings();
        std::string id = settings.getString(keys::idOneSignalJoueur);
        std::string token = settings.getString(keys::pushTokenOneSignalJoueur);
        // Both ids are read again each round, so ids stored after the start are picked up at the
        // next ask.
        if (id.empty() || token.empty()) continue;
        // Asked without waiting: a request always open would keep the game from ever resting.
        ReponseBackend<std::string> reponse;
        backend_->attendreNotif(id, token, true, reponse.done());
        online::Answer<std::string> liste = co_await reponse.future;
        if (!liste.ok()) continue;
        // With exceptions turned off, malformed JSON yields a discarded value, which fails the
        // array test and leaves the routine waiting for its next round.
        auto payloads = nlohmann::json::parse(liste.value(), nullptr, false);
        if (!payloads.is_array()) continue;
        // Displays run in sequence and delay the next ask: three alerts with text take 3 x 8 s,
        // then 10 s pass before the backend is asked again.
        for (const auto& payload : payloads)
            if (payload.is_object()) co_await montrer(payload.dump());
    }
}

Routine ReceptionNotifications::montrer(std::string payload) {
    std::string text = texte(nlohmann::json::parse(payload), state<LangState>());
    if (text.empty()) co_return;
    // Stored before the banner appears, so that a tap finds its payload.
    affichee_ = std::move(payload);
    auto& desktop = state<DesktopAccess>();
    if (!desktop.windowInFront && desktop.notifications) desktop.notifications->show("Semailles", text);
    bandeau_->setActive(true);
    if (auto* label = bandeau_->child("NotificationText"))
        if (auto* t = label->getComponent<Text>()) t->text = text;
    // Opening the alert early hides the banner but does not shorten this wait; the clean-up below
    // then simply repeats.
    co_await realSeconds(kDuree);
    bandeau_->setActive(false);
    affichee_.clear();
}

void ReceptionNotifications::ouvrir() {
    // Empty once the alert has been opened or its time has run out, so a repeated tap does
    // nothing.
    if (affichee_.empty()) return;
    auto payload = nlohmann::json::parse(affichee_, nullptr, false);
    bandeau_->setActive(false);
    affichee_.clear();
    const auto& data = payload.value("data", nlohmann::json::object());
    if (data.contains("nomRoom") && data["nomRoom"].is_string()) {
        // The zone comes as its number in decimal text; an alert without a readable one is dropped.
        const std::string zone =
            data.contains("numZone") && data["numZone"].is_string() ? data["numZone"].get<std::string>() : "";
        // Stays -1 when no number can be read, and the test below refuses negatives: "12" gives
        // zone 12, while "" or "abc" joins nothing.
        int numZone = -1;
        std::from_chars(zone.data(), zone.data() + zone.size(), numZone);
        auto& ouverture = state<OuvertureAlerte>();
        if (numZone >= 0 && ouverture.rejoindreSalleAttaque) ouverture.rejoindreSalleAttaque(numZone, data["nomRoom"]);
        return;
    }
    loadScene(engine(), engine().settings().hasKey(keys::isIgotIt) ? kSceneListeAmis : kSceneInstruction);
}

} // namespace semailles::frontend
