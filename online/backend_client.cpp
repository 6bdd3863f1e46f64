/*
 * Builds each backend request as an encoded form, posts it to the one endpoint and hands the
 * outcome back as an Answer. Operations that want the raw body call post; those that want a typed
 * value call read, which puts a parser behind post. proven and provenByGamesService extend the
 * form before it is sent, asking the two source callbacks for their tokens at that moment.
 */
#include "online/backend_client.h"

#include "online/form_builder.h"

namespace semailles::online {

std::string defaultUrlJoueur() { return SEMAILLES_URL_JOUEUR; }

BackendClient::BackendClient(platform::HttpClient& http, std::string urlJoueur)
    : http_(http), urlJoueur_(std::move(urlJoueur)) {}

void BackendClient::post(std::string encodedForm, Done<std::string> onDone) {
    // The callback holds onDone but not `this`, so it does not need this client to be alive when
    // the answer arrives.
    http_.postForm(urlJoueur_, std::move(encodedForm), [onDone = std::move(onDone)](platform::HttpResult r) {
        // Without a callback the form is still sent; only its outcome is dropped.
        if (!onDone) return;
        // Refusals and the login limit are picked out before the general status test, which would
        // report them as Transport.
        if (r.transportOk && (r.status == 401 || r.status == 403)) return onDone(AnswerError::Refused);
        if (r.transportOk && r.status == 429)
            return onDone({AnswerError::TooManyAttempts, waitOf429(r.body)});
        if (!r.transportOk || r.status < 200 || r.status >= 300) return onDone(AnswerError::Transport);
        // A success without text, such as a 204, is an error value, so ok() means there is a body
        // to read.
        if (r.body.empty()) return onDone(AnswerError::EmptyBody);
        onDone(std::move(r.body));
    });
}

// T is deduced from both onDone and reader, so a callback paired with the wrong parser does not
// compile.
template <class T> void BackendClient::read(std::string encodedForm, Done<T> onDone, Answer<T> (*reader)(std::string_view)) {
    post(std::move(encodedForm), [onDone = std::move(onDone), reader](Answer<std::string> body) {
        if (!onDone) return;
        // The wait is passed along with the error; the error alone would reset it to 0.
        if (!body.ok()) return onDone({body.error(), body.waitSeconds()});
        // The parser sees a view of `body`, which ends with this callback, so its result must own
        // its text.
        onDone(reader(body.value()));
    });
}

// The source is asked again for each request, so a changed token counts from the next one on. With
// no source set, withJeton receives an empty string.
std::string BackendClient::proven(std::string form) const {
    return requests::withJeton(std::move(form), jeton_ ? jeton_() : std::string());
}

std::string BackendClient::provenByGamesService(std::string form) const {
    std::string token = jetonJeux_ ? jetonJeux_() : std::string();
    // Without a token the form goes out unchanged, with no empty jetonjeux field. Otherwise the
    // field is appended after "&", so the form must already hold one.
    if (token.empty()) return form;
    FormBuilder field;
    field.add("jetonjeux", token);
    return form + "&" + field.body();
}

void BackendClient::lirepseudo(std::string_view pseudo, std::string_view mdp, Done<PlayerRecord> onDone) {
    // The password travels in the form itself; the stored credential is not added.
    read(requests::lirepseudo(pseudo, mdp), std::move(onDone), readPlayerRecord);
}

void BackendClient::lirepseudoParJeton(std::string_view pseudo, std::string_view jeton, Done<PlayerRecord> onDone) {
    read(requests::lirepseudoParJeton(pseudo, jeton), std::move(onDone), readPlayerRecord);
}

void BackendClient::ispseudoexiste(std::string_view pseudo, Done<std::string> onDone) {
    post(requests::ispseudoexiste(pseudo), std::move(onDone));
}

void BackendClient::creer(std::string_view pseudo, std::string_view email, std::string_view mdp,
                          std::string_view nompays, const std::optional<requests::PushFields>& push,
                          Done<std::string> onDone) {
    post(requests::creer(pseudo, email, mdp, nompays, push), std::move(onDone));
}

void BackendClient::lirepseudobyid(std::string_view pseudo, Done<PlayerRecord> onDone) {
    // Both wrappers apply: the account credential goes in first, then jetonjeux if there is a
    // token.
    read(provenByGamesService(proven(requests::lirepseudobyid(pseudo))), std::move(onDone), readPlayerRecord);
}

void BackendClient::creerJoueur(std::string_view pseudo, const std::optional<requests::PushFields>& push,
                                Done<std::string> onDone) {
    // Only the games service's token is added here, not the account credential. onDone gets the
    // raw body, from which readIssuedJeton can take a new credential.
    post(provenByGamesService(requests::creerJoueur(pseudo, push)), std::move(onDone));
}

void BackendClient::majPush(std::string_view pseudo, const std::optional<requests::PushFields>& push,
                            Done<std::string> onDone) {
    post(proven(requests::majPush(pseudo, push)), std::move(onDone));
}

void BackendClient::majinfojoueur(std::string_view pseudo, const requests::CounterFields& counters,
                                  Done<std::string> onDone) {
    post(proven(requests::majinfojoueur(pseudo, counters)), std::move(onDone));
}

void BackendClient::meilleurjoueurstat(Done<BestPlayer> onDone) {
    read(requests::meilleurjoueurstat(), std::move(onDone), readBestPlayer);
}

void BackendClient::lireami(std::string_view pseudo, Done<PlayerRecord> onDone) {
    // The full record parser is used, so an answer lacking one of its four required counters is
    // Malformed, even for a caller that wants only `amis`.
    read(proven(requests::lireami(pseudo)), std::move(onDone), readPlayerRecord);
}

void BackendClient::majlisteamis(std::string_view pseudo, std::string_view listeami, Done<std::string> onDone) {
    post(proven(requests::majlisteamis(pseudo, listeami)), std::move(onDone));
}

void BackendClient::getDernierProfil(Done<std::string> onDone) {
    // The string is not the raw body: it is the parsed team, "Rouge" or "Bleu".
    read(proven(requests::getDernierProfil()), std::move(onDone), readTeam);
}

void BackendClient::getAllInfoZone(Done<std::vector<ZoneRecord>> onDone) {
    read(requests::getAllInfoZone(), std::move(onDone), readZoneRecords);
}

void BackendClient::incScoreZone(std::string_view blason, std::int64_t numero, std::int64_t inc,
                                 Done<std::string> onDone) {
    post(proven(requests::incScoreZone(blason, numero, inc)), std::move(onDone));
}

void BackendClient::sabonner(std::int64_t numero, std::string_view idonesignal, std::string_view equipe,
                             Done<std::string> onDone) {
    post(proven(requests::sabonner(numero, idonesignal, equipe)), std::move(onDone));
}

void BackendClient::sabonnerAllZones(std::int64_t numero, std::string_view idonesignal, std::string_view equipe,
                                     Done<std::string> onDone) {
    post(proven(requests::sabonnerAllZones(numero, idonesignal, equipe)), std::move(onDone));
}

void BackendClient::retirerabonnement(std::string_view idonesignal, Done<std::string> onDone) {
    post(proven(requests::retirerabonnement(idonesignal)), std::move(onDone));
}

void BackendClient::getAllZonesSuscribed(std::string_view idonesignal, Done<std::vector<std::int64_t>> onDone) {
    // An empty JSON array is a success with no subscriptions, whereas a body without any bracket
    // is NoRecord.
    read(proven(requests::getAllZonesSuscribed(idonesignal)), std::move(onDone), readSubscriptionList);
}

void BackendClient::getAbonnesByZone(std::int64_t numero, std::string_view blason,
                                     Done<std::vector<std::string>> onDone) {
    read(proven(requests::getAbonnesByZone(numero, blason)), std::move(onDone), readIdList);
}

void BackendClient::inscrirePush(Done<std::string> onDone) { post(requests::inscrirePush(), std::move(onDone)); }

void BackendClient::envoyerNotif(std::string_view notification, Done<std::string> onDone) {
    post(proven(requests::envoyerNotif(notification)), std::move(onDone));
}

void BackendClient::attendreNotif(std::string_view idonesignal, std::string_view pushtoken, bool immediat,
                                  Done<std::string> onDone) {
    // Sent without the account credential: the form carries idonesignal and pushtoken. The body is
    // not parsed, so an empty array reaches onDone as the text "[]".
    post(requests::attendreNotif(idonesignal, pushtoken, immediat), std::move(onDone));
}

} // namespace semailles::online
