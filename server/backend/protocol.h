#pragma once

#include "server/backend/claim_bounds.h"
#include "server/backend/credential_cache.h"
#include "server/backend/login_limiter.h"
#include "server/backend/passwords.h"
#include "server/backend/player_names.h"
#include "server/backend/push_mailbox.h"
#include "server/backend/store.h"
#include "server/backend/zone_board.h"
#include "server/backend/zones.h"

#include <functional>
#include <string>
#include <string_view>

namespace semailles::backend {

struct Reply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::string_view operation; // the "methode" when it names an operation, for the log; else empty
    int retryAfterSeconds = 0;  // sent as Retry-After when not 0
    // Not empty: the answer is the notifications of this push id, once the mailbox has them.
    std::string waitForPush = {};
};

// Longest accepted value of each text field, in bytes.
struct FieldLimits {
    static constexpr std::size_t pseudo = 64;
    static constexpr std::size_t mdp = 128;
    static constexpr std::size_t email = 254;
    static constexpr std::size_t nompays = 64;
    static constexpr std::size_t os = 16;
    static constexpr std::size_t idonesignal = 128;
    static constexpr std::size_t pushtoken = 512;
    static constexpr std::size_t listeami = 1024;
    static constexpr std::size_t jeton = 80;
    static constexpr std::size_t notification = 4096;
    static constexpr int maxIncrement = 1000;
};

// Answers one form post of the joueur.php protocol. Checks every field before the store sees it:
// bad input is a 400 with one short line; a failing store is a 503. Every operation that reads
// private data or changes an account, a zone or a subscription needs the sender's credential in
// the field "jeton" (issued by a login or a creation): without it, or with another account's, it
// is a 403 and nothing changes. Password attempts beyond the login limits are a 429.
class Protocol {
public:
    Protocol(Store& store, const ZoneMap& zones, Passwords& passwords, std::function<std::string()> utcNowText,
             LoginLimits loginLimits = {}, std::chrono::milliseconds pushWait = std::chrono::seconds(25),
             ClaimRates claimRates = {});

    // How stale a node that shares its store may be (Store::sharedByNodes): a zone read misses no
    // write older than kZoneLease, a credential that lapsed through another node is refused here
    // after kCredentialLease at most.
    static constexpr std::chrono::seconds kZoneLease{1};
    static constexpr std::chrono::seconds kCredentialLease{10};

    PushMailbox& mailbox() { return mailbox_; }
    // The bounds on what players claim alone, shared with the games service's score posts.
    ClaimBounds& claims() { return claims_; }
    // The map and its in-memory answer, for the other writers of the zones.
    const ZoneMap& zones() const { return zones_; }
    ZoneBoard& zoneBoard() { return zoneBoard_; }

    // Gives the account and games names stored before look-alike keys their key, so that no new
    // name can mimic them, and each stored games name the one account it stands for; hashes the
    // push tokens stored in clear before. Once at start, before serving.
    void keyStoredNames();

    // `peer`: the client's address, for the login limits.
    Reply handle(std::string_view body, std::string_view peer = {});
    // Where handling this form may run. AtOnce: it needs no store and no hash (a refused form, a
    // zone read from memory), so the I/O thread answers it without a hand-off. PasswordHash: it
    // hashes a password (about 15 ms of CPU and 19 MiB), run apart so that logins cannot hold up
    // the other operations. Store: everything else.
    enum class Placement { AtOnce, Store, PasswordHash };
    Placement placement(std::string_view body);
private:
    class Request;
    using Handler = Reply (Protocol::*)(const Request&);
    struct Operation {
        std::string_view name;
        Handler handler;
        bool hashesPassword = false;
    };
    static const Operation kOperations[];

    Reply lirepseudo(const Request& r);
    Reply ispseudoexiste(const Request& r);
    Reply creer(const Request& r);
    Reply lirepseudobyid(const Request& r);
    Reply creerJoueur(const Request& r);
    Reply majPush(const Request& r);
    Reply majinfojoueur(const Request& r);
    Reply meilleurjoueurstat(const Request& r);
    Reply lireami(const Request& r);
    Reply majlisteamis(const Request& r);
    Reply getDernierProfil(const Request& r);
    Reply getAllInfoZone(const Request& r);
    Reply incScoreRougeZone(const Request& r);
    Reply incScoreBleuZone(const Request& r);
    Reply sabonner(const Request& r);
    Reply sabonnerAllZones(const Request& r);
    Reply retirerabonnement(const Request& r);
    Reply getAllZonesSuscribed(const Request& r);
    Reply getAbonnesByZone(const Request& r);
    // The backend's own push delivery, beside the game's operations.
    Reply inscrirePush(const Request& r);
    Reply envoyerNotif(const Request& r);
    Reply attendreNotif(const Request& r);

    enum class View { Owner, Other };
    Reply playerRecord(const Account& account, View view, const std::string& newCredential = {});
    // The account a sent name designates: its normalised form, else (accounts made before names
    // were normalised) the name exactly as sent.
    std::optional<Account> findByName(std::string_view pseudo);
    // The name of the account that holds the credential, from memory when it was confirmed before.
    std::optional<std::string> credentialOwner(const std::string& hash);
    // The name of the account whose credential the form carries; throws Forbidden without one.
    std::string senderName(const Request& r);
    // That account itself.
    Account sender(const Request& r);
    // The sender's name, which must be the account the field `pseudo` names.
    std::string owner(const Request& r, std::string_view pseudo);
    // The sender, who must hold the push id `idonesignal`.
    void requirePushOwner(const Request& r, std::string_view idonesignal);
    // The push ids sent, unless another account already holds that push id.
    std::optional<PushIds> claimablePush(const Request& r, std::string_view pseudo);
    std::string issueCredentialFor(std::string_view pseudo);
    void limitLogin(const Request& r, std::string_view pseudo);
    Reply incScore(const Request& r, Team team);
    Reply subscribeTo(const Request& r, bool allZones);

    Store& store_;
    const ZoneMap& zones_;
    Passwords& passwords_;
    std::function<std::string()> utcNowText_;
    PlayerNames names_;
    LoginLimiter loginLimiter_;
    PushMailbox mailbox_;
    ZoneBoard zoneBoard_;
    CredentialCache credentials_;
    ClaimBounds claims_;
};

} // namespace semailles::backend
