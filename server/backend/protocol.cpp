/*
 * Answers requests for a game backend: decodes a form body, picks an operation by its methode
 * field, runs it against the store and builds the reply. handle() passes the decoded form to a
 * handler as a Request, whose readers check presence, length and range; a refusal is thrown from
 * wherever it is found and becomes an HTTP status in handle(). Operations on a player's own data
 * go through senderName() or owner(), which turn the sent credential into an account name, with a
 * cache in front of the store. placement() reads the same body but only classifies the work. The
 * login limiter, credential cache, zone board, mailbox and claims belong to the Protocol and
 * outlast a single request, so the order in which a handler charges, writes and refreshes them
 * matters.
 */
#include "server/backend/protocol.h"

#include "server/backend/claim_bounds.h"
#include "server/backend/credentials.h"
#include "server/backend/form.h"
#include "server/backend/games_identity.h"
#include "server/backend/games_service_proof.h"
#include "server/backend/push_notice.h"
#include "server/backend/zone_rules.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace semailles::backend {
namespace {

using Json = nlohmann::ordered_json;

// Thrown by the field readers and turned into a 400 by handle(); never leaves this file.
struct BadRequest {
    std::string message;
};
// The sender did not prove that it may do what it asks: a 403, nothing changed.
struct Forbidden {
    std::string message;
};
// Too many password attempts from one address or for one name: a 429 that says how long to wait.
struct TooManyAttempts {
    int waitSeconds;
};
// A refused claim's Retry-After: the time a match takes, at which its allowance grows again.
constexpr int kRetryClaimAfterSeconds = 5;

// A refusal told this way still has status 200: the client has to read the body to tell yes from
// no.
Reply word(bool yes) { return Reply{200, "text/plain; charset=utf-8", yes ? "True" : "False", {}}; }

// Compact output with the fields in insertion order. The replace handler turns invalid UTF-8 in a
// stored string into U+FFFD; with the default handler dump() would throw, and handle() has no
// catch for that.
Reply json(const Json& value) {
    return Reply{200, "application/json; charset=utf-8", value.dump(-1, ' ', false, Json::error_handler_t::replace), {}};
}

} // namespace

// Typed access to one request's fields, throwing BadRequest with the field's name when a value
// does not fit. It keeps a reference to the form and a view of the peer, so it must not outlive
// either; handle() keeps both alive for the whole handler call.
class Protocol::Request {
public:
    Request(const Form& form, std::string_view peer) : form_(form), peer_(peer) {}

    const Form& form() const { return form_; }
    std::string_view peer() const { return peer_; }
    // The credential's stored form, or nullopt when none was sent.
    std::optional<std::string> jetonHash() const {
        const std::string* jeton = form_.find("jeton");
        if (!jeton || jeton->empty()) return std::nullopt;
        if (jeton->size() > FieldLimits::jeton) throw BadRequest{"field jeton is too long"};
        return credentialHash(*jeton);
    }

    // An absent field is an error but an empty one is returned as it is; callers that cannot
    // accept an empty value use nonEmpty(). The limit counts bytes, not characters.
    std::string text(std::string_view name, std::size_t maxBytes) const {
        const std::string* value = form_.find(name);
        if (!value) throw BadRequest{"missing field " + std::string(name)};
        if (value->size() > maxBytes) throw BadRequest{"field " + std::string(name) + " is too long"};
        return *value;
    }
    std::string nonEmpty(std::string_view name, std::size_t maxBytes) const {
        std::string value = text(name, maxBytes);
        if (value.empty()) throw BadRequest{"field " + std::string(name) + " is empty"};
        return value;
    }
    // Twenty bytes are enough for the longest 64-bit value, -9223372036854775808. The whole text
    // must be a number: for "12a" parsing stops at the "a", ptr differs from end and the field is
    // refused, as are a leading space or plus sign, which from_chars does not skip.
    std::int64_t integer(std::string_view name, std::int64_t min, std::int64_t max) const {
        std::string value = text(name, 20);
        std::int64_t n = 0;
        const char* end = value.data() + value.size();
        auto [ptr, ec] = std::from_chars(value.data(), end, n);
        if (value.empty() || ec != std::errc() || ptr != end) throw BadRequest{"field " + std::string(name) + " is not an integer"};
        if (n < min || n > max) throw BadRequest{"field " + std::string(name) + " is out of range"};
        return n;
    }
    // -1 when the field is absent.
    std::int64_t optionalInteger(std::string_view name, std::int64_t min, std::int64_t max) const {
        return form_.find(name) ? integer(name, min, max) : -1;
    }
    // The upper bound is the largest 32-bit value, 2147483647, so the narrowing cast cannot change
    // the number.
    std::int32_t counter(std::string_view name) const {
        return static_cast<std::int32_t>(integer(name, 0, std::numeric_limits<std::int32_t>::max()));
    }
    Team team(std::string_view name) const {
        auto team = parseTeam(text(name, 8));
        if (!team) throw BadRequest{"field " + std::string(name) + " must be Rouge or Bleu"};
        return *team;
    }
    // Returns the position in the zone map, not the number the client sent. The bounds passed to
    // integer() keep the value within int before the lookup; a number in that range that the map
    // does not know is still a 400.
    std::size_t zone(const ZoneMap& zones) const {
        auto index = zones.indexOf(integer("numero", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (!index) throw BadRequest{"no such zone"};
        return static_cast<std::size_t>(*index);
    }
    // The push pair is sent only once the phone has its push ids; either field brings both.
    std::optional<PushIds> push() const {
        // No push field at all gives nullopt, which callers can tell from a pair with one side
        // left at its default. The token is converted by storedPushToken() here, so handlers never
        // pass on the text the client sent.
        if (!form_.find("idonesignal") && !form_.find("pushtoken")) return std::nullopt;
        PushIds ids;
        if (form_.find("idonesignal")) ids.idonesignal = text("idonesignal", FieldLimits::idonesignal);
        if (form_.find("pushtoken"))
            ids.pushtoken = storedPushToken(text("pushtoken", FieldLimits::pushtoken));
        return ids;
    }

private:
    const Form& form_;
    std::string_view peer_;
};

// The table drives both handle() and placement(), and a methode must match a name exactly, case
// included. The third value marks operations that may hash a password, which placement() reports
// apart from ordinary store work; an operation that starts hashing needs it set. Replies take
// their operation name from here rather than from the request body.
const Protocol::Operation Protocol::kOperations[] = {
    {"lirepseudo", &Protocol::lirepseudo, true},
    {"ispseudoexiste", &Protocol::ispseudoexiste},
    {"creer", &Protocol::creer, true},
    {"lirepseudobyid", &Protocol::lirepseudobyid},
    {"creerJoueur", &Protocol::creerJoueur},
    {"majPush", &Protocol::majPush},
    {"majinfojoueur", &Protocol::majinfojoueur},
    {"meilleurjoueurstat", &Protocol::meilleurjoueurstat},
    {"lireami", &Protocol::lireami},
    {"majlisteamis", &Protocol::majlisteamis},
    {"getDernierProfil", &Protocol::getDernierProfil},
    {"getAllInfoZone", &Protocol::getAllInfoZone},
    {"incScoreRougeZone", &Protocol::incScoreRougeZone},
    {"incScoreBleuZone", &Protocol::incScoreBleuZone},
    {"sabonner", &Protocol::sabonner},
    {"sabonnerAllZones", &Protocol::sabonnerAllZones},
    {"retirerabonnement", &Protocol::retirerabonnement},
    {"getAllZonesSuscribed", &Protocol::getAllZonesSuscribed},
    {"getAbonnesByZone", &Protocol::getAbonnesByZone},
    {"inscrirePush", &Protocol::inscrirePush},
    {"envoyerNotif", &Protocol::envoyerNotif},
    {"attendreNotif", &Protocol::attendreNotif},
};

// When several nodes share the store, another node can change zones or credentials without this
// one's caches hearing of it, so what they hold is given a lease. With a store of its own the node
// passes a zero duration instead.
Protocol::Protocol(Store& store, const ZoneMap& zones, Passwords& passwords,
                   std::function<std::string()> utcNowText, LoginLimits loginLimits,
                   std::chrono::milliseconds pushWait, ClaimRates claimRates)
    : store_(store), zones_(zones), passwords_(passwords), utcNowText_(std::move(utcNowText)),
      loginLimiter_(loginLimits, LoginLimiter::Clock::now, store.sharedLimitRecords()),
      mailbox_(store, pushWait),
      zoneBoard_(zones, store.sharedByNodes() ? ZoneBoard::Clock::duration(kZoneLease) : ZoneBoard::Clock::duration()),
      credentials_(store.sharedByNodes() ? CredentialCache::Clock::duration(kCredentialLease)
                                         : CredentialCache::Clock::duration()),
      claims_(store, std::move(claimRates)) {}

// Brings rows already stored up to the form the handlers compare against: lookalike keys, hashed
// push tokens, then keys for games-service names. A name that normalise() rejects yields an empty
// lookalike key.
void Protocol::keyStoredNames() {
    store_.fillLookalikeKeys([this](std::string_view pseudo) {
        auto name = names_.normalise(pseudo);
        return name ? name->lookalikeKey : std::string();
    });
    store_.hashClearPushTokens([](std::string_view token) { return storedPushToken(token); });
    store_.keyGamesNames(
        keysOfStoredGamesNames(store_.unkeyedGamesNames(), names_, [this](std::string_view pseudo) {
            return store_.findAccount(pseudo).has_value();
        }));
}

// The form, the methode field and its name are checked before the try block, so those failures are
// 400s with no handler run. Inside it a handler may throw at any depth, and the reply then still
// carries the operation's name.
Reply Protocol::handle(std::string_view body, std::string_view peer) {
    auto badRequest = [](std::string message, std::string_view op) {
        return Reply{400, "text/plain; charset=utf-8", std::move(message) + "\n", op};
    };
    std::string error;
    auto form = Form::decode(body, error);
    if (!form) return badRequest(error, {});
    const std::string* methode = form->find("methode");
    if (!methode) return badRequest("missing field methode", {});
    const Operation* op = nullptr;
    for (const Operation& candidate : kOperations)
        if (candidate.name == *methode) op = &candidate;
    if (!op) return badRequest("unknown methode", {});
    try {
        Reply reply = (this->*op->handler)(Request(*form, peer));
        reply.operation = op->name;
        return reply;
    } catch (const BadRequest& bad) {
        return badRequest(bad.message, op->name);
    } catch (const Forbidden& forbidden) {
        return Reply{403, "text/plain; charset=utf-8", forbidden.message + "\n", op->name};
    } catch (const TooManyAttempts& tooMany) {
        return Reply{429, "text/plain; charset=utf-8",
                     "too many attempts, try again in " + std::to_string(tooMany.waitSeconds) + " s\n",
                     op->name, tooMany.waitSeconds};
    } catch (const ClaimRefused& refused) {
        // A claim past its allowance waits for the next match's worth of it.
        return Reply{refused.status, "text/plain; charset=utf-8", refused.message + "\n", op->name,
                     refused.status == 429 ? kRetryClaimAfterSeconds : 0};
    } catch (const StoreError&) {
        return Reply{503, "text/plain; charset=utf-8", "store unavailable\n", op->name};
    }
}

// Tells the caller what a request would cost without running it. A body that cannot be decoded or
// names no known operation is AtOnce, since handle() will refuse it straight away.
Protocol::Placement Protocol::placement(std::string_view body) {
    std::string error;
    auto form = Form::decode(body, error);
    const std::string* methode = form ? form->find("methode") : nullptr;
    // Refused before any operation runs: nothing to wait for.
    if (!methode) return Placement::AtOnce;
    for (const Operation& op : kOperations)
        if (op.name == *methode) {
            if (op.hashesPassword) return Placement::PasswordHash;
            // A zone list is immediate only while the board can answer from memory. That may
            // change before handle() runs, in which case getAllInfoZone() reads the store after
            // all.
            if (op.handler == &Protocol::getAllInfoZone && zoneBoard_.answersNow()) return Placement::AtOnce;
            return Placement::Store;
        }
    return Placement::AtOnce;
}

// Looks under the normalised spelling first, then under the exact text sent, which finds accounts
// stored under a spelling that normalising would alter or reject. When both spellings are the same
// the second lookup is skipped, as it could only repeat the miss.
std::optional<Account> Protocol::findByName(std::string_view pseudo) {
    auto name = names_.normalise(pseudo);
    if (name) {
        if (auto account = store_.findAccount(name->text)) return account;
        if (name->text == pseudo) return std::nullopt;
    }
    return store_.findAccount(pseudo);
}

std::optional<std::string> Protocol::credentialOwner(const std::string& hash) {
    if (hash.empty()) return std::nullopt;
    if (auto cached = credentials_.owner(hash)) return cached;
    // The generation is taken before the store is read and handed to remember(), so the cache can
    // tell when a forget() came in between. Taking it after the read would hide that. Unknown
    // credentials are not remembered, so each one asks the store again.
    auto generation = credentials_.generation();
    auto pseudo = store_.credentialOwner(hash);
    if (pseudo) credentials_.remember(hash, *pseudo, generation);
    return pseudo;
}

// Proves the sender by credential alone, without loading the account. Some handlers call it just
// for its exception and ignore the name.
std::string Protocol::senderName(const Request& r) {
    auto hash = r.jetonHash();
    if (!hash) throw Forbidden{"credential required"};
    auto pseudo = credentialOwner(*hash);
    if (!pseudo) throw Forbidden{"credential refused"};
    return *pseudo;
}

Account Protocol::sender(const Request& r) {
    auto account = store_.findAccount(senderName(r));
    if (!account) throw Forbidden{"credential refused"};
    return *account;
}

// Proves that the sender is the account named in the request and returns the stored spelling,
// which is the one to write with. A name that does not exist and a name that belongs to someone
// else give the same refusal.
std::string Protocol::owner(const Request& r, std::string_view pseudo) {
    std::string who = senderName(r);
    // The name designates the sender itself, an account that exists since it holds a credential:
    // no need to look it up.
    auto name = names_.normalise(pseudo);
    if (name && name->text == who) return who;
    auto named = findByName(pseudo);
    if (!named || named->pseudo != who) throw Forbidden{"credential refused"};
    return who;
}

// Callers read the id with nonEmpty(), so an account that has no push id can never match here. The
// account is read from the store each time, so a push id changed by majPush counts at the next
// request.
void Protocol::requirePushOwner(const Request& r, std::string_view idonesignal) {
    if (sender(r).idonesignal != idonesignal) throw Forbidden{"push id not held by this account"};
}

// Used when creating accounts: a push id already held under another name is dropped and the
// account is created without the pair, whereas majPush refuses the request in the same case.
std::optional<PushIds> Protocol::claimablePush(const Request& r, std::string_view pseudo) {
    auto push = r.push();
    if (!push || push->idonesignal.empty()) return push;
    auto holder = store_.pushIdOwner(push->idonesignal);
    if (holder && *holder != pseudo) return std::nullopt;
    return push;
}

// The store keeps the hash; the clear text exists only in the returned value, so it has to reach
// the client in this reply. The cache is cleared after the new credential is added, since clearing
// it earlier would let a lapsing one be cached again meanwhile.
std::string Protocol::issueCredentialFor(std::string_view pseudo) {
    IssuedCredential credential = issueCredential();
    store_.addCredential(pseudo, credential.hash);
    // The account's oldest credential may have lapsed: its cached ones are checked again.
    credentials_.forget(std::string(pseudo));
    return credential.text;
}

// The attempt is charged before any password work, so a refused one costs no hash. Callers report
// success to the limiter afterwards with succeeded().
void Protocol::limitLogin(const Request& r, std::string_view pseudo) {
    LoginDecision decision = loginLimiter_.attempt(r.peer(), pseudo);
    if (!decision.allowed) throw TooManyAttempts{decision.waitSeconds};
}

// Returns an array holding one record. The jeton field appears only when a credential was just
// issued, so a client that signed in with an existing one must keep it.
Reply Protocol::playerRecord(const Account& account, View view, const std::string& newCredential) {
    // Other players see the name, the counters and the push id (friend notifications are addressed
    // to it), never the e-mail or the friends.
    bool own = view == View::Owner;
    Json record{{"pseudo", account.pseudo},
                {"adressemail", own ? account.adressemail : ""},
                {"victoire", account.counters.victoire},
                {"defaite", account.counters.defaite},
                {"amis", own ? account.amis : ""},
                {"score", account.counters.score},
                {"meilleurscore", account.counters.meilleurscore},
                {"idonesignal", account.idonesignal},
                // Refereed matches, booked by the rooms apart from the counters the devices post.
                {"victoireenligne", counterValue(account.booked.victoire)},
                {"defaiteenligne", counterValue(account.booked.defaite)}};
    if (!newCredential.empty()) record["jeton"] = newCredential;
    return json(Json::array({record}));
}

Reply Protocol::lirepseudo(const Request& r) {
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    std::string mdp = r.text("mdp", FieldLimits::mdp);
    // A device that logged in before proves itself with its credential: no password, no hash.
    if (auto hash = r.jetonHash()) {
        auto account = findByName(pseudo);
        auto holder = credentialOwner(*hash);
        if (!account || !holder || *holder != account->pseudo) return word(false);
        return playerRecord(*account, View::Owner);
    }
    auto account = findByName(pseudo);
    // Limited by the name it designates, so that " Awa" and "Awa" share one limit.
    auto name = names_.normalise(pseudo);
    limitLogin(r, account ? account->pseudo : name ? name->text : pseudo);
    // An account made from a games-service name has no password and cannot be logged into with one.
    if (!account || !account->passwordHash || !passwords_.verify(*account->passwordHash, mdp)) return word(false);
    loginLimiter_.succeeded(r.peer(), account->pseudo);
    // The clear password is at hand only during a login, so this is the moment to move an older
    // hash to the current settings. If hashing fails the old hash stays and the login still
    // succeeds.
    if (Passwords::needsRehash(*account->passwordHash))
        if (auto upgraded = passwords_.hash(mdp)) store_.replacePasswordHash(account->pseudo, *upgraded);
    return playerRecord(*account, View::Owner, issueCredentialFor(account->pseudo));
}

Reply Protocol::ispseudoexiste(const Request& r) {
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    if (findByName(pseudo)) return word(true);
    auto name = names_.normalise(pseudo);
    // A name also counts as existing when it merely looks like a taken one, because creer would
    // refuse it for the same reason.
    return word(name && store_.lookalikeTaken(name->lookalikeKey));
}

Reply Protocol::creer(const Request& r) {
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    std::string email = r.text("email", FieldLimits::email);
    std::string mdp = r.nonEmpty("mdp", FieldLimits::mdp);
    std::string nompays = r.text("nompays", FieldLimits::nompays);
    auto name = names_.normalise(pseudo);
    if (!name) return word(false);
    // Charged under the normalised name and ahead of the hash, so creations and logins for one
    // name draw on the same limit.
    limitLogin(r, name->text);
    NewAccount account;
    account.pseudo = name->text;
    account.lookalikeKey = name->lookalikeKey;
    account.adressemail = email;
    account.nompays = nompays;
    account.push = claimablePush(r, account.pseudo);
    // Spares the hash for a name already taken; the unique keys still decide between racing creations.
    if (findByName(account.pseudo) || store_.lookalikeTaken(account.lookalikeKey)) return word(false);
    account.passwordHash = passwords_.hash(mdp);
    // A failed hash becomes a 503; going on would create an account without a password, which
    // other handlers treat as one made from a games-service name.
    if (!account.passwordHash) throw StoreError("cannot hash a password");
    // The account and its credential in one transaction: an answer lost to a failure leaves neither.
    IssuedCredential credential = issueCredential();
    account.credentialHash = credential.hash;
    if (!store_.createAccount(account)) return word(false);
    loginLimiter_.succeeded(r.peer(), account.pseudo);
    return Reply{200, "text/plain; charset=utf-8", "True\n" + credential.text, {}};
}

Reply Protocol::lirepseudobyid(const Request& r) {
    // The value is not used, but the field must be present and within its length.
    r.text("os", FieldLimits::os);
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    auto account = findByName(pseudo);
    if (!account) return word(false);
    // The games service proves only the accounts made from its names: one with a password belongs to
    // whoever created it, whoever holds that name on the games service.
    if (!account->passwordHash && gamesServiceProvesName(store_, account->pseudo, r.form()))
        return playerRecord(*account, View::Owner, issueCredentialFor(account->pseudo));
    // Reached by accounts with a password and by requests whose games-service proof fails: both
    // need the account's own credential, and no new one is issued.
    auto own = store_.findAccount(owner(r, pseudo));
    if (!own) throw Forbidden{"credential refused"};
    return playerRecord(*own, View::Owner);
}

Reply Protocol::creerJoueur(const Request& r) {
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    std::string os = r.text("os", FieldLimits::os);
    // Called for its checks alone, so a malformed push field is a 400 before the games-service
    // proof is attempted. claimablePush() reads the pair again later.
    r.push();
    auto name = names_.normalise(pseudo);
    if (!name) return word(false);
    if (!gamesServiceProvesName(store_, name->text, r.form()))
        throw Forbidden{"games-service sign-in required"};
    // The password hash is left unset, and that absence is what lets lirepseudobyid accept a
    // games-service proof for this account later.
    NewAccount account;
    account.pseudo = name->text;
    account.lookalikeKey = name->lookalikeKey;
    account.os = os;
    account.push = claimablePush(r, account.pseudo);
    IssuedCredential credential = issueCredential();
    account.credentialHash = credential.hash;
    if (store_.lookalikeTaken(account.lookalikeKey) || !store_.createAccount(account)) return word(false);
    return Reply{200, "text/plain; charset=utf-8", "True\n" + credential.text, {}};
}

Reply Protocol::majPush(const Request& r) {
    std::string os = r.text("os", FieldLimits::os);
    std::string who = owner(r, r.nonEmpty("pseudo", FieldLimits::pseudo));
    auto push = r.push();
    if (push && !push->idonesignal.empty()) {
        auto holder = store_.pushIdOwner(push->idonesignal);
        // Sending again an id the account already holds is fine; only another holder is refused,
        // before anything is written.
        if (holder && *holder != who) throw Forbidden{"push id held by another account"};
    }
    return word(store_.updatePush(who, os, push));
}

Reply Protocol::majinfojoueur(const Request& r) {
    std::string os = r.text("os", FieldLimits::os);
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    Counters counters{r.counter("victoire"), r.counter("defaite"), r.counter("score"), r.counter("meilleurscore")};
    std::string who = owner(r, pseudo);
    // Ownership is proved before the claim is charged to that account, and the claim is checked
    // before the counters are written, so a refused claim leaves them as they were.
    claims_.counters(who, counters);
    return word(store_.updateCounters(who, os, counters));
}

// The best player's counters are returned without the name; with no player yet the array is empty.
Reply Protocol::meilleurjoueurstat(const Request&) {
    auto best = store_.bestPlayer();
    if (!best) return json(Json::array());
    return json(Json::array({Json{{"victoire", best->victoire}, {"defaite", best->defaite}}}));
}

// Any signed-in player may look up any other; only a lookup of oneself gets the e-mail and the
// friends.
Reply Protocol::lireami(const Request& r) {
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    std::string who = senderName(r);
    auto account = findByName(pseudo);
    if (!account) return word(false);
    return playerRecord(*account, account->pseudo == who ? View::Owner : View::Other);
}

Reply Protocol::majlisteamis(const Request& r) {
    std::string pseudo = r.nonEmpty("pseudo", FieldLimits::pseudo);
    std::string listeami = r.text("listeami", FieldLimits::listeami);
    return word(store_.updateFriends(owner(r, pseudo), listeami));
}

Reply Protocol::getDernierProfil(const Request& r) {
    // A signed-in player keeps the team it was given first; a device not signed in gets one to show.
    Team team = r.jetonHash() ? claims_.team(senderName(r)) : store_.assignTeam();
    return json(Json::array({Json{{"nomequipe", teamName(team)}}}));
}

Reply Protocol::getAllInfoZone(const Request&) {
    // Answers from the board when it can, otherwise reads the store and installs the result so
    // that later requests can use it. If the board still gives nothing, the reply is built from
    // the states just read, so a request never loops waiting for the board.
    auto answer = zoneBoard_.answer();
    if (!answer) {
        ZoneSnapshot read = store_.zoneSnapshot(zones_);
        zoneBoard_.install(read);
        answer = zoneBoard_.answer();
        // The board took a later write meanwhile, or this read was already past its lease.
        if (!answer) answer = zoneListJson(zones_, read.states);
    }
    return Reply{200, "application/json; charset=utf-8", std::move(*answer), {}};
}

// The team comes from the operation called, not from a field. The claim is charged before the
// increment is applied, so a refused report leaves the zone untouched, and the state after the
// write goes straight to the board.
Reply Protocol::incScore(const Request& r, Team team) {
    std::size_t zone = r.zone(zones_);
    int inc = static_cast<int>(r.integer("inc", 0, FieldLimits::maxIncrement));
    claims_.zoneReport(senderName(r), team, inc);
    zoneBoard_.install(store_.applyZoneIncrement(zones_, zone, team, inc));
    return word(true);
}

Reply Protocol::incScoreRougeZone(const Request& r) { return incScore(r, Team::Rouge); }
Reply Protocol::incScoreBleuZone(const Request& r) { return incScore(r, Team::Bleu); }

Reply Protocol::subscribeTo(const Request& r, bool allZones) {
    // Required and checked even when subscribing to all zones, where its value is then not used.
    std::size_t zone = r.zone(zones_);
    std::string id = r.nonEmpty("idonesignal", FieldLimits::idonesignal);
    Team team = r.team("equipe");
    requirePushOwner(r, id);
    std::vector<int> numeros;
    if (allZones)
        for (const ZoneInfo& info : zones_.zones) numeros.push_back(info.numero);
    else
        numeros.push_back(zones_.zones[zone].numero);
    store_.subscribe(id, numeros, team);
    return word(true);
}

Reply Protocol::sabonner(const Request& r) { return subscribeTo(r, false); }
Reply Protocol::sabonnerAllZones(const Request& r) { return subscribeTo(r, true); }

Reply Protocol::retirerabonnement(const Request& r) {
    std::string id = r.nonEmpty("idonesignal", FieldLimits::idonesignal);
    requirePushOwner(r, id);
    store_.unsubscribe(id);
    return word(true);
}

Reply Protocol::getAllZonesSuscribed(const Request& r) {
    std::string id = r.nonEmpty("idonesignal", FieldLimits::idonesignal);
    requirePushOwner(r, id);
    Json list = Json::array();
    for (int numero : store_.subscribedZones(id))
        list.push_back(Json{{"numero", numero}});
    return json(list);
}

Reply Protocol::getAbonnesByZone(const Request& r) {
    std::size_t zone = r.zone(zones_);
    Team team = r.team("equipe");
    // Called for its exception alone: any signed-in player may ask, whichever team is named.
    senderName(r);
    int numero = zones_.zones[zone].numero;
    Json list = Json::array();
    auto ids = store_.subscribers(numero, team);
    for (const std::string& id : ids) list.push_back(Json{{"idonesignal", id}});
    // Asking for the subscribers is how an attack alert starts: the zone remembers when.
    if (!ids.empty()) zoneBoard_.install(store_.markZoneNotified(zones_, numero, utcNowText_()));
    return json(list);
}

Reply Protocol::inscrirePush(const Request& r) {
    // No account is involved yet, so the limit is by address alone.
    if (LoginDecision decision = loginLimiter_.attemptAddress(r.peer()); !decision.allowed)
        throw TooManyAttempts{decision.waitSeconds};
    // The store gets only the token's hash. The clear token is in this reply and nowhere else, and
    // attendreNotif will ask for it.
    IssuedPushIds ids = issuePushIds();
    store_.addPushDevice(ids.idonesignal, ids.tokenHash);
    return json(Json::array({Json{{"idonesignal", ids.idonesignal}, {"pushtoken", ids.pushtoken}}}));
}

Reply Protocol::envoyerNotif(const Request& r) {
    std::string error;
    auto notice = readNotice(r.nonEmpty("notification", FieldLimits::notification), error);
    if (!notice) throw BadRequest{error};
    std::string sender = senderName(r);
    // Delivered to the devices the backend registered, each with the text the backend writes for
    // the kind and the proven sender; other ids belong to other push services.
    int dropped = 0;
    // Ids without a registered device are skipped and do not count as dropped. With three
    // recipients, one unregistered and one whose delivery fails, dropped is 1 and the reply is
    // False with "not queued for 1"; the third keeps its notice.
    for (const std::string& id : notice->recipients)
        if (store_.pushDeviceTokenHash(id) && !mailbox_.deliver(id, sender, buildNotice(*notice, id, sender)))
            ++dropped;
    if (dropped == 0) return word(true);
    return Reply{
        200, "text/plain; charset=utf-8", "False\nnot queued for " + std::to_string(dropped) + "\n", {}};
}

Reply Protocol::attendreNotif(const Request& r) {
    std::string id = r.nonEmpty("idonesignal", FieldLimits::idonesignal);
    std::string token = r.nonEmpty("pushtoken", FieldLimits::pushtoken);
    auto stored = store_.pushDeviceTokenHash(id);
    std::string hash = pushTokenHash(token);
    // "attente=0": what is there now, for a device that asks from time to time instead of waiting.
    bool wait = r.optionalInteger("attente", 0, 0) != 0;
    // An unregistered id and a wrong token get the same refusal, and a token that yields no hash
    // is refused before the comparison.
    if (!stored || hash.empty() || *stored != hash) throw Forbidden{"push token refused"};
    if (!wait) return Reply{200, "application/json; charset=utf-8", mailbox_.take(id), {}};
    Reply reply = json(Json::array());
    // The handler does not block: it returns an empty array at once and names the device in
    // waitForPush, leaving the waiting to whocalled handle().
    reply.waitForPush = id;
    return reply;
}

} // namespace semailles::backend
