#include "server/backend/identity_check.h"

#include "server/backend/credentials.h"
#include "server/backend/form.h"
#include "server/backend/games_identity.h"

#include <sodium.h>

namespace semailles::backend {
namespace {

constexpr std::string_view kOperation = "identity.check";

Reply text(int status, std::string_view line) {
    return Reply{status, "text/plain; charset=utf-8", std::string(line) + "\n", kOperation};
}

bool sameHash(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

Reply IdentityCheck::handle(std::string_view body) {
    std::string error;
    auto form = Form::decode(body, error);
    if (!form) return text(400, error);
    const std::string* userId = form->find("userId");
    const std::string* proof = form->find("proof");
    if (!userId) return text(400, "missing field userId");
    if (!proof) return text(400, "missing field proof");
    try {
        if (!proves(*userId, *proof)) return text(403, "not proven");
        // The account's record rides along, so that the room service shows the backend's wins and
        // defeats on the player's card, not what its game says.
        auto account = isPushId(*userId) ? std::nullopt : store_.findAccount(*userId);
        if (!account) return text(200, "proven");
        // What its devices claim and what the rooms booked, as one record.
        const auto victoire = counterValue(account->counters.victoire + account->booked.victoire);
        const auto defaite = counterValue(account->counters.defaite + account->booked.defaite);
        return text(200, "proven\n{\"victoire\":" + std::to_string(victoire) + ",\"defaite\":" +
                             std::to_string(defaite) + "}");
    } catch (const StoreError&) {
        return text(503, "store unavailable");
    }
}

// The form of the secret says which kind it is: the three never look alike. The three kinds of id
// share one namespace in the rooms, so each is proven only where no other kind has a better claim:
// an id of the push ids' form only by its push token, and an account's name only by its credential
// when the account has a password (as the account sync never opens such an account by a games name).
bool IdentityCheck::proves(std::string_view userId, std::string_view proof) {
    if (userId.empty() || proof.empty() || userId.size() > Limits::userId || proof.size() > Limits::proof)
        return false;
    if (std::string hash = pushTokenHash(proof); !hash.empty()) {
        auto stored = store_.pushDeviceTokenHash(userId);
        return stored && sameHash(*stored, hash);
    }
    if (isPushId(userId)) return false;
    if (std::string hash = credentialHash(proof); !hash.empty()) {
        auto owner = store_.credentialOwner(hash);
        return owner && *owner == userId;
    }
    // The id as stored, else the account its normal form names (the id a game kept from before
    // names were normalised): either way the games name that stands for that account.
    auto name = names_.normalise(userId);
    for (std::string_view account : {userId, name ? std::string_view(name->text) : userId}) {
        if (!provesGamesAccount(store_, account, proof)) continue;
        auto stored = store_.findAccount(account);
        return !stored || !stored->passwordHash;
    }
    return false;
}

} // namespace semailles::backend
