#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace semailles::online {

enum class AnswerError {
    Transport,       // no connection, or an HTTP error status other than a refusal
    Refused,         // 401 or 403: the backend will not do it for this player (no account, a credential refused)
    EmptyBody,       // callers that test for it do nothing at all
    NoRecord,        // no JSON array or object in the body (wrong login, no such account), or an empty array
    Malformed,       // JSON that is not in the expected form
    TooManyAttempts, // the backend's login limits: waitSeconds() says when to try again
};

// Either the value read from an answer or why there is none.
template <class T> class Answer {
public:
    Answer(T value) : v_(std::move(value)) {}
    Answer(AnswerError error, int waitSeconds = 0) : v_(error), waitSeconds_(waitSeconds) {}
    bool ok() const { return std::holds_alternative<T>(v_); }
    const T& value() const { return std::get<T>(v_); }
    const T* operator->() const { return &std::get<T>(v_); }
    AnswerError error() const { return std::get<AnswerError>(v_); }
    // With TooManyAttempts: the seconds to wait before the next attempt.
    int waitSeconds() const { return waitSeconds_; }

  private:
    std::variant<T, AnswerError> v_;
    int waitSeconds_ = 0;
};

struct PlayerRecord {
    std::string pseudo;
    std::string adressemail;
    std::int32_t victoire = 0;
    std::int32_t defaite = 0;
    // The online and zone matches the rooms booked, apart from the counters the devices post.
    std::int32_t victoireEnLigne = 0;
    std::int32_t defaiteEnLigne = 0;
    std::optional<std::string> amis; // absent: the caller keeps the friend list it has
    std::int32_t score = 0;
    std::int32_t meilleurscore = 0;
    std::string idonesignal;
    std::string jeton; // the credential a login hands out; empty when none was issued
};

struct ZoneRecord {
    std::string royaumeactuelle;
    std::int64_t scorerouge = 0;
    std::int64_t scorebleu = 0;
    std::int64_t nbvictoirerequise = 0;
    double etatjauge = 0;
    bool isactiver = true; // only the text "false" locks a zone
    std::int64_t profondeur = 0;
    std::string datedernierenotif;
    std::string isnotifsent;
};

struct BestPlayer {
    std::int32_t victoire = 0;
    std::int32_t defaite = 0;
};

constexpr std::size_t kZoneRecordCount = 32;

// Members are read through their text, so a number may come as a JSON number or a digit string.
Answer<PlayerRecord> readPlayerRecord(std::string_view body);
Answer<std::vector<ZoneRecord>> readZoneRecords(std::string_view body); // exactly 32 records
Answer<std::vector<std::string>> readIdList(std::string_view body);     // every "idonesignal", in order
Answer<std::vector<std::int64_t>> readSubscriptionList(std::string_view body); // every "numero"
Answer<std::string> readTeam(std::string_view body);                    // "nomequipe": "Rouge" or "Bleu"
Answer<BestPlayer> readBestPlayer(std::string_view body);

// The credential after the "True" line of a "creer" or "creerJoueur" answer; empty when none.
std::string readIssuedJeton(std::string_view body);

// The wait a 429 answer asks for: the N of "try again in N s", else a minute.
int waitOf429(std::string_view body);

// The word answers are tested by substring, as the backend may add text around them.
bool answerContains(std::string_view body, std::string_view word);

} // namespace semailles::online
