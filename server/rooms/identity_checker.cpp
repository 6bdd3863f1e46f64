/*
 * Sends a user id and its proof to the backend and turns the HTTP status of the answer into a
 * verdict, with the account's record read from the body when the proof holds.
 */
#include "server/rooms/identity_checker.h"

namespace semailles::rooms {

namespace {

// The second line of a proven answer: the account's wins and defeats, when it has an account.
nlohmann::json recordIn(const std::string& body) {
    // Parsing does not throw: malformed JSON gives a value that is not an object, so it ends as
    // null like a missing line.
    auto line = body.find('\n');
    if (line == std::string::npos) return nullptr;
    auto record = nlohmann::json::parse(body.substr(line + 1), nullptr, false);
    if (!record.is_object() || !record.contains("victoire") || !record.contains("defaite") ||
        !record["victoire"].is_number_integer() || !record["defaite"].is_number_integer())
        return nullptr;
    // Rebuilt from the two checked fields, so anything else the backend sent is dropped.
    return nlohmann::json{{"victoire", record["victoire"]}, {"defaite", record["defaite"]}};
}

} // namespace

void IdentityChecker::check(const boost::asio::any_io_executor& executor, const std::string& userId,
                            const std::string& proof, Done done) const {
    postToBackend(executor, backend_, "/identity/check", "userId=" + formEncoded(userId) + "&proof=" + formEncoded(proof),
                  timeout_, slots_, [done = std::move(done)](int status, const std::string& body) {
                      // Any status but 200 and 403, such as 500, leaves the identity Unchecked.
                      if (status == 200) return done(IdentityVerdict::Proven, recordIn(body));
                      done(status == 403 ? IdentityVerdict::NotProven : IdentityVerdict::Unchecked, nullptr);
                  });
}

} // namespace semailles::rooms
