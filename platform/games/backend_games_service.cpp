/*
 * Claims a player name with the backend, posts scores in batches and reads boards over HTTP,
 * keeping on the device what must outlive a failed request or a restart. Local answers and batches
 * wait for poll(), which must run regularly: it hands out the answers, then sends one batch or,
 * with none under way, starts the board reads that waited. flushWanted_ says a batch is worth
 * trying and flushing_ that one is under way, so two never overlap. The HTTP and prompt callbacks
 * hold `this`, so the service must outlive them.
 */
#include "platform/games/backend_games_service.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace semailles::platform {
namespace {

using Json = nlohmann::json;

// application/x-www-form-urlencoded: letters, digits and "*-._" as they are, every other byte %XX.
std::string encoded(std::string_view text) {
    std::string out;
    // Unsigned, so that a byte above 127 prints as two hex digits and not as a sign-extended
    // number: a UTF-8 "é" becomes "%C3%A9", a space "%20".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
            c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // Three characters and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    // Blank text gives an empty string, which ask() refuses without a request.
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t");
    // For " Ana ", first is 1 and last is 3, so three characters are taken.
    return text.substr(first, last - first + 1);
}

} // namespace

BackendGamesService::BackendGamesService(HttpClient& http, SettingsStore& settings, PrivateFiles& files,
                                         std::string gamesUrl)
    : http_(http), settings_(settings), files_(files), url_(std::move(gamesUrl)), pending_(files),
      boards_(files), achievements_(files) {}

// signOut() only sets signedOut_, which is not stored: the name and token stay, and a restart
// finds the player signed in again.
bool BackendGamesService::signedIn() const {
    return !signedOut_ && !settings_.getString(kNameKey).empty() && files_.exists(kTokenFile);
}

std::string BackendGamesService::userName() const {
    return signedIn() ? settings_.getString(kNameKey) : std::string();
}

std::string BackendGamesService::proofOfName() const {
    return signedIn() ? files_.read(kTokenFile).value_or("") : std::string();
}

void BackendGamesService::authenticate(std::function<void(bool)> done) {
    // A name claimed before signs in again without asking: it is this player's for good.
    if (!settings_.getString(kNameKey).empty() && files_.exists(kTokenFile)) {
        signedOut_ = false;
        flushWanted_ = true;
        // Queued, so that done runs from poll() and not inside this call.
        due_.push_back([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    if (!prompt_) {
        due_.push_back([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    ask(SignInPrompt::Problem::None, std::move(done));
}

void BackendGamesService::ask(SignInPrompt::Problem problem, std::function<void(bool)> done) {
    // No name ends the sign-in with false; a refusal asks again with its reason and hands done on
    // to the next round.
    prompt_->askName(problem, [this, done = std::move(done)](std::optional<std::string> name) mutable {
        if (!name) {
            if (done) done(false);
            return;
        }
        std::string chosen = trimmed(*name);
        if (chosen.empty()) return ask(SignInPrompt::Problem::NameRefused, std::move(done));
        claim(chosen, std::move(done));
    });
}

void BackendGamesService::claim(const std::string& name, std::function<void(bool)> done) {
    std::string secret = files_.read(kClaimFile).value_or("");
    if (secret.empty()) {
        secret = newPostId();
        // Stored before the request, so that a repeat after a lost answer or a restart sends the
        // same secret; one that cannot be stored is not sent.
        if (!files_.write(kClaimFile, secret)) secret.clear();
    }
    std::string form = "name=" + encoded(name);
    if (!secret.empty()) form += "&claim=" + encoded(secret);
    http_.postForm(url_ + "/signin", form, [this, done = std::move(done)](HttpResult r) mutable {
        if (!r.transportOk || r.status >= 500)
            return ask(SignInPrompt::Problem::Unreachable, std::move(done));
        if (r.status == 409) return ask(SignInPrompt::Problem::NameTaken, std::move(done));
        // Parsing does not throw: a broken body gives a discarded value, which is no object, and a
        // status other than 200 leaves null, so both end as NameRefused.
        Json answer = r.status == 200 ? Json::parse(r.body, nullptr, false) : Json();
        if (!answer.is_object() || !answer.contains("token") || !answer["token"].is_string() ||
            !answer.contains("name") || !answer["name"].is_string())
            return ask(SignInPrompt::Problem::NameRefused, std::move(done));
        // The token first: a name without its token would sign in as nobody.
        if (!files_.write(kTokenFile, answer["token"].get<std::string>()))
            return ask(SignInPrompt::Problem::Unreachable, std::move(done));
        settings_.setString(kNameKey, answer["name"].get<std::string>());
        settings_.flush();
        // Removed last, once the token and name are stored: until then a repeated claim still
        // needs it.
        files_.remove(kClaimFile);
        signedOut_ = false;
        flushWanted_ = true;
        if (done) done(true);
    });
}

void BackendGamesService::reportProgress(const std::string& achievementId, double percent,
                                         std::function<void(bool)> done) {
    // Progress is stored at once; only the answer waits for poll().
    const bool kept = achievements_.report(achievementId, percent);
    due_.push_back([done = std::move(done), kept] {
        if (done) done(kept);
    });
}

void BackendGamesService::postScore(const std::string& boardId, std::int64_t score) {
    if (score < 0) return; // no board counts below zero
    // A board keeps each player's best, so one waiting post a board is enough: the higher one, under
    // a new id, so that an answer still to come for the lower one cannot take it away.
    for (const auto& waiting : pending_.posts()) {
        if (waiting.board != boardId) continue;
        // With 120 waiting, a 100 or a second 120 is dropped, while 150 replaces it.
        if (waiting.score >= score) return;
        // The loop must end after this, since remove() changes the list it walks.
        pending_.remove({waiting.id});
        break;
    }
    pending_.add({newPostId(), boardId, score});
    flushWanted_ = true;
}

void BackendGamesService::loadBoard(const std::string& boardId, int count, std::function<void(Board)> done) {
    // After the posts before it, so that the list shows them.
    if (flushing_ || canFlush()) {
        // Held back for a batch under way as well as for one the next poll will send.
        deferredReads_.push_back([this, boardId, count, done = std::move(done)]() mutable {
            read(boardId, count, std::move(done), false);
        });
        return;
    }
    read(boardId, count, std::move(done), false);
}

void BackendGamesService::read(const std::string& boardId, int count, std::function<void(Board)> done,
                               bool afterPosts) {
    std::string form = "board=" + encoded(boardId) + "&count=" + std::to_string(count);
    if (signedIn()) form += "&name=" + encoded(userName());
    http_.postForm(url_ + "/board", form,
                   [this, boardId, count, afterPosts, done = std::move(done)](HttpResult r) mutable {
                       auto board = r.transportOk && r.status == 200 ? readBoardAnswer(r.body) : std::nullopt;
                       if (!board) {
                           // A failed read still answers, with the board last kept or an empty
                           // one.
                           done(boards_.get(boardId));
                           return;
                       }
                       // Kept before any second read, so that if that one fails the answer can
                       // fall back on this one.
                       boards_.keep(boardId, *board, count);
                       // The backend answers again: what waited goes now, and the list is read once more to
                       // show it.
                       if (!afterPosts && signedIn() && !pending_.empty()) {
                           flushWanted_ = true;
                           // The second read passes true for afterPosts, so it cannot defer itself
                           // again while posts still wait.
                           deferredReads_.push_back([this, boardId, count, done = std::move(done)]() mutable {
                               read(boardId, count, std::move(done), true);
                           });
                           return;
                       }
                       done(*board);
                   });
}

void BackendGamesService::loadAchievements(std::function<void(std::vector<Achievement>)> done) {
    due_.push_back([this, done = std::move(done)] { done(achievements_.all()); });
}

bool BackendGamesService::canFlush() const {
    // The wish to flush survives while there is no sign-in or no post, and takes effect once both
    // are there.
    return flushWanted_ && !flushing_ && signedIn() && !pending_.empty();
}

void BackendGamesService::poll() {
    // Taken out first, so that an answer which queues another leaves it for the next poll instead
    // of growing the list being walked.
    auto due = std::move(due_);
    due_.clear();
    for (auto& answer : due)
        answer();
    if (canFlush())
        flush();
    else if (!flushing_)
        runDeferredReads();
}

bool BackendGamesService::awaitingAnswers() const {
    // A batch under way does not count by itself, only the work left to do after it.
    return !due_.empty() || canFlush() || !deferredReads_.empty();
}

void BackendGamesService::flush() {
    // Cleared before sending, so that a lost connection is not retried at each poll: the next try
    // waits for a newly kept score, a sign-in or a board read that succeeds.
    flushWanted_ = false;
    auto token = files_.read(kTokenFile);
    Json posts = Json::array();
    std::vector<std::string> ids;
    for (const auto& post : pending_.posts()) {
        // 120 waiting posts go as 50, 50 and 20, each batch after the answer to the one before.
        if (ids.size() == kBatch) break;
        posts.push_back({{"id", post.id}, {"board", post.board}, {"score", post.score}});
        // The answer removes just these ids, sparing scores added in the meantime.
        ids.push_back(post.id);
    }
    // Set before postForm, so that an answer given within the call leaves it cleared.
    flushing_ = true;
    std::string form = "name=" + encoded(userName()) + "&token=" + encoded(token.value_or("")) +
                       "&posts=" + encoded(posts.dump());
    http_.postForm(url_ + "/scores", form, [this, ids = std::move(ids)](HttpResult r) {
        flushing_ = false;
        if (r.transportOk && (r.status == 200 || r.status == 400)) {
            // Taken, or refused for good (it would be refused again): either way not sent again.
            pending_.remove(ids);
            if (!pending_.empty()) flushWanted_ = true;
        } else if (r.transportOk && r.status == 403) {
            // The backend does not know this token (its store was reset, say): the name is forgotten,
            // so that the next sign-in asks for one again; the posts wait for it.
            files_.remove(kTokenFile);
            // signedIn() is now false, which stops further batches and lets the waiting reads go
            // out without a name.
            settings_.deleteKey(kNameKey);
        }
        // After a failed batch the reads go anyway; when more posts are ready, they wait for the
        // next batch.
        if (!canFlush()) runDeferredReads();
    });
}

void BackendGamesService::runDeferredReads() {
    auto reads = std::move(deferredReads_);
    deferredReads_.clear();
    for (auto& read : reads)
        read();
}

std::string BackendGamesService::newPostId() {
    char id[33];
    // Two 64-bit draws of 16 hex digits each: 32 characters and the terminator fill the 33 bytes.
    // claim() takes its secret from here too.
    std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(ids_()),
                  static_cast<unsigned long long>(ids_()));
    return id;
}

} // namespace semailles::platform
