/*
 * Limits password attempts with a token bucket per address and with doubling waits, both per name
 * and address together and per name over all strange addresses. `attempt` counts an attempt as a
 * wrong password when it lets it through, and `succeeded` must follow a right password to take
 * that back. The counts live in the LimitRecords and change within a single update call.
 * `refusedUntil_` remembers refusals in this object only, so that repeated attempts are turned
 * away without reaching the records.
 */
#include "server/backend/login_limiter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace semailles::backend {
namespace {

using Clock = LoginLimiter::Clock;

// Past this many refusals remembered, they are forgotten.
constexpr std::size_t kRefusalsBeforeCleanup = 100'000;

std::int64_t msOf(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
Clock::time_point timeOf(std::int64_t ms) { return Clock::time_point(std::chrono::milliseconds(ms)); }

double refill(double tokens, Clock::duration elapsed, int perMinute) {
    // A wall clock set back gives nothing back, and takes nothing either.
    double minutes = std::chrono::duration<double, std::ratio<60>>(std::max(elapsed, Clock::duration::zero())).count();
    // With 10 per minute, 4 tokens and 30 seconds gone, this gives 4 + 5 = 9; after a full minute
    // it would stop at 10.
    return std::min<double>(perMinute, tokens + minutes * perMinute);
}

// Rounds up, so that a client that waits this long is not early: 1.2 seconds becomes 2. It never
// gives 0.
int ceilSeconds(Clock::duration d) {
    auto s = std::chrono::ceil<std::chrono::seconds>(d).count();
    return static_cast<int>(std::max<decltype(s)>(s, 1));
}

// The wait after `count` wrong passwords of which `free` wait nothing: `first`, then twice as long
// each time.
Clock::duration waitAfter(int count, int free, std::chrono::seconds first) {
    // The first wait comes when `count` reaches `free`: with 3 free and a first wait of 2 seconds,
    // counts of 2, 3, 4 and 5 wait 0, 2, 4 and 8 seconds.
    int over = count - free;
    if (over < 0) return Clock::duration::zero();
    // The shift stops at 20 so that a large count cannot overflow it; the longest wait then caps
    // the result.
    auto wait = first * (std::int64_t{1} << std::min(over, 20));
    return std::min<Clock::duration>(wait, LoginLimiter::kLongestWait);
}

// Names go into keys as hex, so that any bytes a form carries make a valid key.
std::string hex(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// The first letter keeps the three kinds of key apart in one set of records. Hex holds no space,
// so a pair's key can be split in one way only.
std::string addressKey(std::string_view address) { return "a " + std::string(address); }
std::string pairKey(std::string_view name, std::string_view address) {
    std::string key = "p ";
    key += hex(name);
    key += ' ';
    key += address;
    return key;
}
std::string nameKey(std::string_view name) { return "n " + hex(name); }

// An address's attempts over every name, as a token bucket.
struct Bucket {
    // Can be a fraction: a part of a token is kept until refills make it whole.
    double tokens = 0;
    Clock::time_point at;

    static Bucket read(const LimitRecords::Record& r, int perMinute, Clock::time_point now) {
        // Starts full. Reading from an empty record fails and leaves it so, which is why an
        // address without a record has all its attempts. `at` stays `now`, since the refill brings
        // the tokens up to that moment.
        Bucket b{static_cast<double>(perMinute), now};
        std::int64_t at = 0;
        if (std::istringstream in(r.text); in >> b.tokens >> at)
            b.tokens = refill(b.tokens, now - timeOf(at), perMinute);
        return b;
    }
    LimitRecords::Record record(int perMinute) const {
        // A full bucket is the same as no record, so it can be forgotten once refilled: at 10 per
        // minute with 4 tokens left, after 6/10 of a minute, 36 seconds. The extra millisecond
        // makes up for msOf cutting off fractions.
        auto untilFull = std::chrono::duration<double, std::ratio<60>>((perMinute - tokens) / perMinute);
        return {std::to_string(tokens) + " " + std::to_string(msOf(at)),
                msOf(at + std::chrono::ceil<Clock::duration>(untilFull)) + 1};
    }
};

struct Failures {
    int count = 0;
    Clock::time_point last;
};

// The wrong passwords of one name from one address.
Failures readFailures(const LimitRecords::Record& r) {
    // An empty record leaves a count of 0 and a time at the epoch, which leads to no wait.
    Failures f;
    std::int64_t last = 0;
    if (std::istringstream in(r.text); in >> f.count >> last) f.last = timeOf(last);
    return f;
}
LimitRecords::Record failuresRecord(const Failures& f) {
    return {std::to_string(f.count) + " " + std::to_string(msOf(f.last)), msOf(f.last + LoginLimiter::kForgetFailuresAfter)};
}

// One name: the wrong passwords from addresses its owner never used, and where the owner logged
// in from, and when last.
struct NameEntry {
    Failures fromStrangers;
    std::vector<std::pair<std::string, Clock::time_point>> owners;

    // The text is the strangers' count and last time, then an address and a time for each owner's
    // login. Fields are split at spaces, so an address must not contain one.
    static NameEntry read(const LimitRecords::Record& r, Clock::time_point now) {
        NameEntry e;
        std::istringstream in(r.text);
        std::int64_t last = 0;
        if (!(in >> e.fromStrangers.count >> last)) return {};
        e.fromStrangers.last = timeOf(last);
        // An hour without attempts forgets them; the owner's addresses are kept longer.
        if (now - e.fromStrangers.last >= LoginLimiter::kForgetFailuresAfter) e.fromStrangers.count = 0;
        std::string address;
        std::int64_t at = 0;
        while (in >> address >> at)
            e.owners.emplace_back(address, timeOf(at));
        return e;
    }
    LimitRecords::Record record(Clock::time_point now) const {
        std::string text = std::to_string(fromStrangers.count) + " " + std::to_string(msOf(fromStrangers.last));
        // The record must last as long as its longest-lived part: the strangers' failures or the
        // latest owner's login.
        Clock::time_point forgetAt = fromStrangers.last + LoginLimiter::kForgetFailuresAfter;
        for (const auto& [address, at] : owners) {
            // Addresses past their time are dropped whenever the entry is written.
            if (now - at >= LoginLimiter::kRememberOwnerAddressFor) continue;
            text += " " + address + " " + std::to_string(msOf(at));
            forgetAt = std::max(forgetAt, at + LoginLimiter::kRememberOwnerAddressFor);
        }
        return {std::move(text), msOf(forgetAt)};
    }
    // Checks the age as well, because `read` also returns addresses that have passed their time.
    bool isOwner(std::string_view address, Clock::time_point now) const {
        return std::any_of(owners.begin(), owners.end(), [&](const auto& owner) {
            return owner.first == address && now - owner.second < LoginLimiter::kRememberOwnerAddressFor;
        });
    }
};

// Takes one attempt from the address's bucket; else says until when it must wait.
std::optional<Clock::time_point> takeFromBucket(Bucket& bucket, int perMinute) {
    if (bucket.tokens < 1) {
        // At 10 per minute with 0.25 tokens left, 0.75 is missing: 4.5 seconds. `perMinute` must
        // be above zero, which both callers check first.
        auto missing = std::chrono::duration<double, std::ratio<60>>((1 - bucket.tokens) / perMinute);
        return bucket.at + std::chrono::ceil<Clock::duration>(missing);
    }
    bucket.tokens -= 1;
    return std::nullopt;
}

} // namespace

// Without `records` the counts stay in this object's own memory. Records passed in are held by
// reference and must outlive the limiter.
LoginLimiter::LoginLimiter(LoginLimits limits, Now now, LimitRecords* records)
    : limits_(limits), now_(std::move(now)), records_(records ? *records : ownRecords_) {}

std::optional<LoginDecision> LoginLimiter::refusedHere(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto found = refusedUntil_.find(key);
    if (found == refusedUntil_.end()) return std::nullopt;
    if (now < found->second) return LoginDecision{false, ceilSeconds(found->second - now)};
    // The wait is over: the entry goes, and the records decide about this attempt.
    refusedUntil_.erase(found);
    return std::nullopt;
}

void LoginLimiter::refuseHere(const std::string& key, Clock::time_point until) {
    std::lock_guard lock(mutex_);
    // Forgetting them all lets nobody through early: the records still hold the counts and refuse
    // again.
    if (refusedUntil_.size() >= kRefusalsBeforeCleanup) refusedUntil_.clear();
    refusedUntil_[key] = until;
}

// Refusals remembered here are looked at first. Then one update reads the address, the pair and
// the name together, so that attempts made at the same time cannot all pass on the same old count.
LoginDecision LoginLimiter::attempt(std::string_view address, std::string_view name) {
    if (limits_.perAddress <= 0 && limits_.perName <= 0) return {};
    Clock::time_point now = now_();
    const std::string byAddress = addressKey(address), byPair = pairKey(name, address);
    if (auto refused = refusedHere(byAddress, now)) return *refused;
    if (auto refused = refusedHere(byPair, now)) return *refused;

    std::optional<Clock::time_point> pairUntil, addressUntil;
    // The records come in the order of the keys: r[0] the address's bucket, r[1] the pair, r[2]
    // the name. The outcome leaves through the two captured times, since the callback returns
    // nothing.
    records_.update({byAddress, byPair, nameKey(name)}, msOf(now), [&](std::vector<LimitRecords::Record>& r) {
        Failures pair = readFailures(r[1]);
        NameEntry entry = NameEntry::read(r[2], now);
        bool stranger = !entry.isOwner(address, now);
        Failures& strangers = entry.fromStrangers;

        Clock::time_point until = now;
        if (limits_.perName > 0) {
            // The latest of the waits counts. The one for strangers is skipped for an address the
            // owner logged in from, so that others' wrong passwords do not lock the owner out.
            until = std::max(until, pair.last + waitAfter(pair.count, kFreeFailuresPerAddress, limits_.firstWait));
            if (stranger)
                until = std::max(until, strangers.last + waitAfter(strangers.count, limits_.perName, limits_.firstWait));
        }
        if (now < until) {
            pairUntil = until;
            return; // a refused attempt changes nothing
        }
        // Comes after the waits, so an attempt they refuse takes no token from the address.
        if (limits_.perAddress > 0) {
            Bucket bucket = Bucket::read(r[0], limits_.perAddress, now);
            addressUntil = takeFromBucket(bucket, limits_.perAddress);
            if (addressUntil) return;
            r[0] = bucket.record(limits_.perAddress);
        }
        // Counted before the password's outcome is known; `succeeded` clears it if the password
        // was right.
        ++pair.count;
        pair.last = now;
        r[1] = failuresRecord(pair);
        if (stranger) {
            ++strangers.count;
            strangers.last = now;
            r[2] = entry.record(now);
        }
    });
    if (pairUntil) {
        // Kept under the pair even when the strangers' wait caused it, because the owner's own
        // address may still try this name.
        refuseHere(byPair, *pairUntil);
        return {false, ceilSeconds(*pairUntil - now)};
    }
    if (addressUntil) {
        refuseHere(byAddress, *addressUntil);
        return {false, ceilSeconds(*addressUntil - now)};
    }
    return {};
}

void LoginLimiter::succeeded(std::string_view address, std::string_view name) {
    if (limits_.perName <= 0) return; // the owner's addresses matter to the waits per name only
    Clock::time_point now = now_();
    const std::string byPair = pairKey(name, address);
    {
        std::lock_guard lock(mutex_);
        // A refusal remembered from an earlier or simultaneous attempt would otherwise outlast the
        // count cleared below.
        refusedUntil_.erase(byPair);
    }
    // The order differs from `attempt`: here r[0] is the pair and r[1] the name. Emptying r[0]
    // drops the pair's wrong passwords.
    records_.update({byPair, nameKey(name)}, msOf(now), [&](std::vector<LimitRecords::Record>& r) {
        r[0] = {};
        NameEntry entry = NameEntry::read(r[1], now);
        auto owner = std::find_if(entry.owners.begin(), entry.owners.end(),
                                  [&](const auto& o) { return o.first == address; });
        // Tests whether `attempt` saw a stranger. Only its own attempt is taken back: a count
        // raised from 3 to 4 returns to 3, and the other strangers' failures stay.
        if (owner == entry.owners.end() || now - owner->second >= kRememberOwnerAddressFor) {
            // The attempt was counted as a stranger's wrong password.
            if (entry.fromStrangers.count > 0) --entry.fromStrangers.count;
        }
        if (owner != entry.owners.end()) {
            owner->second = now;
        } else {
            // When the list is full, the address whose last login is oldest makes room.
            if (entry.owners.size() >= kOwnerAddressesPerName)
                entry.owners.erase(
                    std::min_element(entry.owners.begin(), entry.owners.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; }));
            entry.owners.emplace_back(std::string(address), now);
        }
        r[1] = entry.record(now);
    });
}

// Spends one of the address's attempts where no name is involved, from the same bucket that
// `attempt` uses.
LoginDecision LoginLimiter::attemptAddress(std::string_view address) {
    if (limits_.perAddress <= 0) return {};
    Clock::time_point now = now_();
    const std::string byAddress = addressKey(address);
    if (auto refused = refusedHere(byAddress, now)) return *refused;
    std::optional<Clock::time_point> until;
    records_.update({byAddress}, msOf(now), [&](std::vector<LimitRecords::Record>& r) {
        Bucket bucket = Bucket::read(r[0], limits_.perAddress, now);
        until = takeFromBucket(bucket, limits_.perAddress);
        // A refusal leaves the stored bucket as it was, so refilling goes on from the last attempt
        // let through.
        if (!until) r[0] = bucket.record(limits_.perAddress);
    });
    if (!until) return {};
    refuseHere(byAddress, *until);
    return {false, ceilSeconds(*until - now)};
}

} // namespace semailles::backend
