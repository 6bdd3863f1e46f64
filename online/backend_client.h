#pragma once

#include "online/backend_answers.h"
#include "online/backend_requests.h"
#include "platform/services/http_client.h"

#include <functional>
#include <string>

namespace semailles::online {

// Where the backend is when nothing else is configured: the build's SEMAILLES_URL_JOUEUR.
std::string defaultUrlJoueur();

// The process-wide endpoint `urlJoueur` every client of the game posts to (see backend_address.h):
// set once at start, before the wiring builds its clients.
struct UrlJoueur {
    std::string valeur = defaultUrlJoueur();
};

// Posts forms to the backend endpoint `urlJoueur` and hands each outcome back on the main thread
// (through the HttpClient's poll). A transport error or an HTTP error status is AnswerError::Transport;
// the body is then not read. No timeout and no retry of its own. The operations that read private
// data or change something carry the device's credential, from the source given to setJetonSource.
class BackendClient {
public:
    template <class T> using Done = std::function<void(Answer<T>)>;

    // `urlJoueur`: the engine's UrlJoueur, always given, so that no client posts elsewhere.
    BackendClient(platform::HttpClient& http, std::string urlJoueur);

    const std::string& urlJoueur() const { return urlJoueur_; }
    // Where the device's credential is read when a request is built: the profile's, usually.
    void setJetonSource(std::function<std::string()> source) { jeton_ = std::move(source); }
    // Where the games service's token for its name is read: sent as "jetonjeux" with the account
    // sync's "lirepseudobyid" and "creerJoueur", which prove the name through it.
    void setJetonJeuxSource(std::function<std::string()> source) { jetonJeux_ = std::move(source); }

    // The raw step: the body text of a successful post.
    void post(std::string encodedForm, Done<std::string> onDone);

    void lirepseudo(std::string_view pseudo, std::string_view mdp, Done<PlayerRecord> onDone);
    void lirepseudoParJeton(std::string_view pseudo, std::string_view jeton, Done<PlayerRecord> onDone);
    void ispseudoexiste(std::string_view pseudo, Done<std::string> onDone);
    void creer(std::string_view pseudo, std::string_view email, std::string_view mdp, std::string_view nompays,
               const std::optional<requests::PushFields>& push, Done<std::string> onDone);
    void lirepseudobyid(std::string_view pseudo, Done<PlayerRecord> onDone);
    void creerJoueur(std::string_view pseudo, const std::optional<requests::PushFields>& push, Done<std::string> onDone);
    void majPush(std::string_view pseudo, const std::optional<requests::PushFields>& push, Done<std::string> onDone);
    void majinfojoueur(std::string_view pseudo, const requests::CounterFields& counters, Done<std::string> onDone);
    void meilleurjoueurstat(Done<BestPlayer> onDone);
    void lireami(std::string_view pseudo, Done<PlayerRecord> onDone);
    void majlisteamis(std::string_view pseudo, std::string_view listeami, Done<std::string> onDone);
    void getDernierProfil(Done<std::string> onDone);
    void getAllInfoZone(Done<std::vector<ZoneRecord>> onDone);
    void incScoreZone(std::string_view blason, std::int64_t numero, std::int64_t inc, Done<std::string> onDone);
    void sabonner(std::int64_t numero, std::string_view idonesignal, std::string_view equipe, Done<std::string> onDone);
    void sabonnerAllZones(std::int64_t numero, std::string_view idonesignal, std::string_view equipe,
                          Done<std::string> onDone);
    void retirerabonnement(std::string_view idonesignal, Done<std::string> onDone);
    void getAllZonesSuscribed(std::string_view idonesignal, Done<std::vector<std::int64_t>> onDone);
    void getAbonnesByZone(std::int64_t numero, std::string_view blason, Done<std::vector<std::string>> onDone);

    // The backend's own push delivery: this device's ids, a notification sent as the signed-in
    // player, and the long-poll for this device's notifications (a JSON array, maybe empty).
    void inscrirePush(Done<std::string> onDone);
    void envoyerNotif(std::string_view notification, Done<std::string> onDone);
    void attendreNotif(std::string_view idonesignal, std::string_view pushtoken, bool immediat,
                       Done<std::string> onDone);

private:
    template <class T> void read(std::string encodedForm, Done<T> onDone, Answer<T> (*reader)(std::string_view));
    std::string proven(std::string form) const;
    std::string provenByGamesService(std::string form) const;

    platform::HttpClient& http_;
    std::string urlJoueur_;
    std::function<std::string()> jeton_;
    std::function<std::string()> jetonJeux_;
};

} // namespace semailles::online
