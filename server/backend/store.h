#pragma once

#include "server/backend/limit_records.h"
#include "server/backend/team.h"
#include "server/backend/zones.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace semailles::backend {

// The store could not do what was asked (unreachable, disk full...). Never caused by input.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PushIds {
    std::string idonesignal;
    std::string pushtoken; // given to the store in its stored form (storedPushToken), never in clear
};

struct Counters {
    std::int32_t victoire = 0;
    std::int32_t defaite = 0;
    std::int32_t score = 0;
    std::int32_t meilleurscore = 0;
};

struct NewAccount {
    std::string pseudo;
    std::string lookalikeKey; // empty: none
    std::string adressemail;
    std::optional<std::string> passwordHash; // none: an account known by its games-service name only
    std::string nompays;
    std::string os;
    std::optional<PushIds> push;
    std::string credentialHash = {}; // the first credential, stored with the account; empty: none
};

// Wins and defeats of refereed matches, booked from the room service's reports: apart from the
// counters the account's devices post, which overwrite each other.
struct BookedRecord {
    std::int64_t victoire = 0;
    std::int64_t defaite = 0;
};

// A sum of counters as the form protocol shows it, within its 32-bit range.
inline std::int32_t counterValue(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max()));
}

struct Account {
    std::string pseudo;
    std::string adressemail;
    std::optional<std::string> passwordHash;
    std::string idonesignal;
    std::string amis;
    Counters counters;
    BookedRecord booked;
};

// A refereed match to book once, the players' ids resolved to accounts (empty: the player has none).
struct MatchBooking {
    std::string matchId;
    std::string winner;
    std::string loser;
    struct ZonePoints {
        std::size_t index;
        Team team;
        int inc;
    };
    std::optional<ZonePoints> zone; // a map match's points for the winner's team
};
struct BookingOutcome {
    bool booked = false;               // false: that match id was booked before, nothing changed
    std::optional<ZoneSnapshot> zones; // the zones as the booking left them, when it moved one
};

// One score a games-service player posts to a leaderboard; `id` is the client's, so that a post
// sent again after a lost answer is recognised.
struct ScorePost {
    std::string id;
    std::string board;
    std::int64_t score = 0;
};

struct GamesClaim {
    std::string name; // in its normal form
    std::string
        lookalikeKey; // empty: none, as names claimed before keys were; such a name stands for no account
    std::string tokenHash;
    std::string claimHash; // empty: none
};

struct GamesNameKeys {
    std::string name; // as stored
    std::string lookalikeKey;
    std::string accountName; // empty: none
};

// Notifications queued at once: past one of these, a new one is dropped.
struct MailboxLimits {
    std::size_t perDevice = 32;
    std::size_t perSenderPerDevice = 4; // so that one sender's flood leaves room for the others
    std::size_t perSender = 200;        // over every device
    std::size_t inAll = 20'000;

    // Whether one more may be queued, given those queued now: for its device, from its sender to
    // that device, from its sender, in all.
    bool admitOne(std::int64_t device, std::int64_t senderOnDevice, std::int64_t sender, std::int64_t all) const {
        auto under = [](std::int64_t held, std::size_t limit) { return held < static_cast<std::int64_t>(limit); };
        return under(device, perDevice) && under(senderOnDevice, perSenderPerDevice) && under(sender, perSender) &&
               under(all, inAll);
    }
};

// Taken notifications (seq, payload) as their payloads in the order they were queued.
inline std::vector<std::string> oldestFirst(std::vector<std::pair<std::int64_t, std::string>> taken) {
    std::sort(taken.begin(), taken.end());
    std::vector<std::string> payloads;
    for (auto& [seq, payload] : taken)
        payloads.push_back(std::move(payload));
    return payloads;
}

struct BoardEntry {
    std::string player;
    std::int64_t score = 0;
    std::int64_t rank = 0; // 1 for the best; equal scores share a rank
};

struct BoardPage {
    std::vector<BoardEntry> top; // best first; of equal scores, the first to reach it first
    std::optional<BoardEntry> mine;
};

// What a player may claim alone, one kind of claim of one holder (claim_bounds.h): spent up to the
// time at which all it claimed so far would have been earned, and the highest values it claimed.
struct Allowance {
    std::int64_t spentUntilMs = 0;
    std::array<std::int64_t, 3> highs{};
};
// Given the allowance held (none before the first claim): whether the claim is accepted, and the
// allowance to keep (none: the held one stays as it is).
struct AllowanceChange {
    bool accepted = false;
    std::optional<Allowance> keep;
};
using AllowanceDecision = std::function<AllowanceChange(const std::optional<Allowance>& held)>;

// Everything the backend keeps. Thread-safe: the HTTP workers share one store. Each operation is
// one transaction; failures of the store itself throw StoreError.
class Store {
public:
    virtual ~Store() = default;

    // Whether the store can read and write now (the health check's question); never throws.
    virtual bool ping() = 0;

    // Creates the zones missing from the store with their initial state; existing zones keep theirs.
    virtual void initZones(const ZoneMap& map) = 0;

    // false when the name (compared byte for byte) or its look-alike key is taken. The account and
    // its first credential are one transaction: both are stored, or neither.
    virtual bool createAccount(const NewAccount& account) = 0;
    virtual std::optional<Account> findAccount(std::string_view pseudo) = 0;
    virtual bool lookalikeTaken(std::string_view lookalikeKey) = 0;
    // Gives the accounts made before names had look-alike keys theirs: `keyOf` names the key of a
    // stored name, empty for none. A key already held stays with the account that holds it.
    virtual void fillLookalikeKeys(const std::function<std::string(std::string_view pseudo)>& keyOf) = 0;
    virtual void replacePasswordHash(std::string_view pseudo, std::string_view passwordHash) = 0;
    // Replaces each push token stored in clear (by a backend before tokens were hashed) by
    // `storedForm` of it, in one transaction.
    virtual void
    hashClearPushTokens(const std::function<std::string(std::string_view token)>& storedForm) = 0;
    // Adds a credential to the account; past kCredentialsPerAccount, the oldest lapse.
    virtual void addCredential(std::string_view pseudo, std::string_view credentialHash) = 0;
    // The name of the account that holds the credential.
    virtual std::optional<std::string> credentialOwner(std::string_view credentialHash) = 0;
    // The devices registered for the backend's own delivery: a push id and its token's hash.
    virtual void addPushDevice(std::string_view idonesignal, std::string_view tokenHash) = 0;
    virtual std::optional<std::string> pushDeviceTokenHash(std::string_view idonesignal) = 0;
    // The push mailbox, the truth for every node. queueNotice keeps the notification until its
    // device takes it, unless the device's queue, the sender's share of it, the sender's share of
    // the mailbox or the whole mailbox is full (false then, and nothing is kept).
    virtual bool queueNotice(std::string_view idonesignal, std::string_view sender, std::string_view payload,
                             const MailboxLimits& limits) = 0;
    // Removes the device's notifications and returns their payloads, oldest first: each goes to
    // one taker only, whichever node asks.
    virtual std::vector<std::string> takeNotices(std::string_view idonesignal) = 0;
    // `queued` hears of the notifications other nodes queue (their push id), and gets an empty id
    // when some may have been missed (the link to the others was lost, and is back). Empty: no
    // more calls; returns once none runs. A store one node alone uses never calls it.
    using NoticeQueued = std::function<void(const std::string& idonesignal)>;
    virtual void watchNotices(NoticeQueued queued) { (void)queued; }
    // Whether the notifications of other nodes reach watchNotices now.
    virtual bool hearsOtherNodes() const { return false; }
    // The name of the account that holds the push id, if any does.
    virtual std::optional<std::string> pushIdOwner(std::string_view idonesignal) = 0;
    // The update operations return false when there is no such account.
    virtual bool updatePush(std::string_view pseudo, std::string_view os, const std::optional<PushIds>& push) = 0;
    virtual bool updateCounters(std::string_view pseudo, std::string_view os, const Counters& counters) = 0;
    virtual bool updateFriends(std::string_view pseudo, std::string_view amis) = 0;
    // The account with the most victories, booked ones included (fewer defeats, then the oldest, break
    // ties); its counters with the booked wins and defeats added.
    virtual std::optional<Counters> bestPlayer() = 0;

    // Hands out the team with fewer players so far (Rouge on a tie) and counts the new player.
    virtual Team assignTeam() = 0;

    // Zone states in map order, with the version of the last write they include (0 when the store
    // does not number its reads).
    virtual ZoneSnapshot zoneSnapshot(const ZoneMap& map) = 0;
    std::vector<ZoneState> zoneStates(const ZoneMap& map) { return zoneSnapshot(map).states; }
    // Reads every zone, applies the conquest rules to zone `index` and writes it back, atomically;
    // returns the zones as the write left them.
    virtual ZoneSnapshot applyZoneIncrement(const ZoneMap& map, std::size_t index, Team team, int inc) = 0;
    virtual ZoneSnapshot markZoneNotified(const ZoneMap& map, int numero, std::string_view date) = 0;

    // Whether several backend nodes may serve this store at once: they then keep nothing to
    // themselves that the others must see (the boards and caches are leased, the limits counted
    // here).
    virtual bool sharedByNodes() const { return false; }
    // Where the login limits count, for a store several nodes share; none: each node counts alone.
    virtual LimitRecords* sharedLimitRecords() { return nullptr; }
    // Books a refereed match in one transaction: the winner's and the loser's booked record, and the
    // zone's points; once per match id.
    virtual BookingOutcome bookMatch(const ZoneMap& map, const MatchBooking& booking) = 0;
    // Whether that match id was booked.
    virtual bool matchBooked(std::string_view matchId) = 0;

    // Replaces every subscription of `idonesignal` by the given zones.
    virtual void subscribe(std::string_view idonesignal, const std::vector<int>& numeros, Team team) = 0;
    virtual void unsubscribe(std::string_view idonesignal) = 0;
    virtual std::vector<int> subscribedZones(std::string_view idonesignal) = 0;
    // Push ids subscribed to the zone for the team, oldest subscription first.
    virtual std::vector<std::string> subscribers(int numero, Team team) = 0;

    // Games-service names and leaderboards. A name is claimed once, with the hash of its secret
    // token; false when it or its look-alike key is taken. claimHash, when not empty, is the hash of
    // the claimer's own secret: the same claim made again (its answer was lost) replaces the token
    // instead of failing. A name claimed so stands for the account of the same spelling.
    virtual bool claimGamesName(const GamesClaim& claim) = 0;
    // The token hash of the games name spelled exactly `name`, for the games service's own posts.
    virtual std::optional<std::string> gamesTokenHash(std::string_view name) = 0;
    // The token hash of the games name that stands for the account `accountName` (stored spelling).
    virtual std::optional<std::string> gamesAccountTokenHash(std::string_view accountName) = 0;
    // The names stored before games names had look-alike keys, oldest claim first.
    virtual std::vector<std::string> unkeyedGamesNames() = 0;
    // Gives those names their key and the account they stand for, in order, in one transaction: a
    // key or an account already held stays with the name that holds it (that part is left empty).
    virtual void keyGamesNames(const std::vector<GamesNameKeys>& keys) = 0;
    // Records the posts whose id the player has not posted before, keeping each player's best score
    // per board, all at once; returns how many were new.
    virtual int postScores(std::string_view name, const std::vector<ScorePost>& posts) = 0;
    // The board's best `count` entries and, when `name` is not empty and has a score there, its entry.
    virtual BoardPage readBoard(std::string_view board, int count, std::string_view name) = 0;

    // ---- Bounds on what a player claims alone (claim_bounds.h) ----
    // In one transaction: reads the holder's allowance of that kind, asks `decide`, keeps the allowance
    // it returns and answers whether it accepted the claim. What decide throws is thrown.
    virtual bool spendAllowance(std::string_view holder, std::string_view kind, const AllowanceDecision& decide) = 0;
    // The team kept for the account, if it has one yet.
    virtual std::optional<Team> keptTeam(std::string_view pseudo) = 0;
    // The account's map team: the one kept for it; none yet: `adopt` when given, else the team with
    // fewer players so far (counted as assignTeam counts); kept from then on.
    virtual Team keepTeam(std::string_view pseudo, std::optional<Team> adopt) = 0;
};

} // namespace semailles::backend
