/*
 * Feeds literal backend bodies to the answer readers and checks the values they return or the
 * error they report. Each reader takes the whole body as text, and most give back a result that
 * holds either a value or an AnswerError; the word answers yield a plain string or a bool instead.
 * The cases fix how lenient the readers are: numbers may be quoted, while truncated text, missing
 * counters and out-of-range values are refused.
 */
#include "online/backend_answers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace semailles::online {
namespace {

// Quoted and bare numbers are mixed on purpose, and the accented pseudo checks that multibyte text
// passes through unchanged. The truncation test cuts this same body at each length.
const char* kRecord = R"([{"pseudo":"zoé","adressemail":"z@x.fr","victoire":"12","defaite":3,"amis":"a+null+b",)"
                      R"("score":450,"meilleurscore":"90","idonesignal":"id-7"}])";

TEST(PlayerRecordReader, ReadsNumbersAsJsonNumbersOrDigitStrings) {
    auto r = readPlayerRecord(kRecord);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->pseudo, "zoé");
    EXPECT_EQ(r->adressemail, "z@x.fr");
    EXPECT_EQ(r->victoire, 12);
    EXPECT_EQ(r->defaite, 3);
    EXPECT_EQ(r->amis, "a+null+b");
    EXPECT_EQ(r->score, 450);
    EXPECT_EQ(r->meilleurscore, 90);
    EXPECT_EQ(r->idonesignal, "id-7");
}

TEST(PlayerRecordReader, OnlyElementZeroAndNoAmisMeansNoList) {
    // The second element would be malformed as a record, yet the read succeeds because it is not
    // looked at. A missing amis is told apart from an empty one, a missing pseudo reads as empty
    // text, but the four counters have to be present.
    auto r = readPlayerRecord(R"([{"victoire":1,"defaite":0,"score":0,"meilleurscore":0},{"bad":[]}])");
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r->amis.has_value());
    EXPECT_EQ(r->pseudo, "");
}

TEST(PlayerRecordReader, FailuresAreToldApart) {
    // Plain words such as False, like an empty array, mean that there is no record, whereas broken
    // JSON or a wrong shape is malformed. Counters must be whole numbers that fit: 99999999999 is
    // above 2147483647, the largest 32-bit int.
    struct Case {
        const char* body;
        AnswerError error;
    } cases[] = {
        {"", AnswerError::EmptyBody},
        {"False", AnswerError::NoRecord},
        {"no such account", AnswerError::NoRecord},
        {"[]", AnswerError::NoRecord},
        {"[{", AnswerError::Malformed},
        {"{\"pseudo\":\"a\"}", AnswerError::Malformed},
        {"[1]", AnswerError::Malformed},
        {R"([{"victoire":"douze","defaite":0,"score":0,"meilleurscore":0}])", AnswerError::Malformed},
        {R"([{"victoire":1.5,"defaite":0,"score":0,"meilleurscore":0}])", AnswerError::Malformed},
        {R"([{"victoire":"","defaite":0,"score":0,"meilleurscore":0}])", AnswerError::Malformed},
        {R"([{"victoire":99999999999,"defaite":0,"score":0,"meilleurscore":0}])", AnswerError::Malformed},
        {R"([{"defaite":0,"score":0,"meilleurscore":0}])", AnswerError::Malformed},
        {R"([{"victoire":[1],"defaite":0,"score":0,"meilleurscore":0}])", AnswerError::Malformed},
    };
    for (const auto& c : cases) {
        auto r = readPlayerRecord(c.body);
        ASSERT_FALSE(r.ok()) << c.body;
        EXPECT_EQ(r.error(), c.error) << c.body;
    }
}

// The gauge is pasted in as raw JSON, so a caller passes 0.4 for a number and adds the quotes
// itself for a string.
std::string zoneList(int count, const std::string& gauge = "0.4") {
    std::string body = "[";
    for (int i = 0; i < count; ++i) {
        if (i) body += ",";
        // Depths cycle from 1 to 4 with the index: record 1 gets 1 % 4 + 1 = 2, and record 4 is
        // back at 1.
        body += R"({"royaumeactuelle":"Rouge","scorerouge":"5","scorebleu":2,"nbvictoirerequise":8,"etatjauge":)" + gauge +
                R"(,"isactiver":"true","profondeur":)" + std::to_string(i % 4 + 1) +
                R"(,"datedernierenotif":"","isnotifsent":"false"})";
    }
    return body + "]";
}

TEST(ZoneRecordReader, ReadsThirtyTwoRecords) {
    auto zones = readZoneRecords(zoneList(32));
    ASSERT_TRUE(zones.ok());
    ASSERT_EQ(zones->size(), 32u);
    const ZoneRecord& z = zones->at(1);
    EXPECT_EQ(z.royaumeactuelle, "Rouge");
    EXPECT_EQ(z.scorerouge, 5);
    EXPECT_EQ(z.scorebleu, 2);
    EXPECT_EQ(z.nbvictoirerequise, 8);
    EXPECT_DOUBLE_EQ(z.etatjauge, 0.4);
    EXPECT_TRUE(z.isactiver);
    EXPECT_EQ(z.profondeur, 2);
    // Unlike isactiver, which becomes a bool, this flag is kept as the text received.
    EXPECT_EQ(z.isnotifsent, "false");
}

// Decimals written with a comma, as a French device would, for the C++ streams.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(ZoneRecordReader, GaugeReadsWithAPointUnderAnyLocale) {
    // The C library's French locale where the machine has it, and a comma for the streams always.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    std::string saved = previous ? previous : "C";
    bool french = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    // The new locale owns the facet and deletes it, so there is no delete here. The call returns
    // the former global locale for the restore below.
    std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    auto asText = readZoneRecords(zoneList(32, "\"0.4\""));
    auto asNumber = readZoneRecords(zoneList(32, "0.4"));
    // Both locales are restored before the first assertion, since a fatal one would leave the test
    // early with the comma still in force for later tests. The C setting comes last because
    // installing a named C++ locale also sets the C library's.
    std::locale::global(savedGlobal);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(asText.ok());
    ASSERT_TRUE(asNumber.ok());
    EXPECT_DOUBLE_EQ(asText->at(0).etatjauge, 0.4);
    EXPECT_DOUBLE_EQ(asNumber->at(0).etatjauge, 0.4);
    if (!french) GTEST_LOG_(INFO) << "fr_FR.UTF-8 is not installed; the C library kept its own locale";
}

TEST(Readers, EveryTruncationOfAGoodAnswerFailsCleanly) {
    // Cut anywhere, an answer is an error of that request: no crash, no read past the end.
    std::string zones = zoneList(32);
    // The bound leaves out the full length, so each prefix lacks at least the closing bracket; n =
    // 0 covers the empty body.
    for (std::size_t n = 0; n < zones.size(); ++n) EXPECT_FALSE(readZoneRecords(zones.substr(0, n)).ok()) << n;
    std::string record = kRecord;
    for (std::size_t n = 0; n < record.size(); ++n) {
        auto r = readPlayerRecord(record.substr(0, n));
        EXPECT_FALSE(r.ok()) << n;
    }
}

TEST(ZoneRecordReader, LockedOnlyByTheTextFalse) {
    std::string body = zoneList(32);
    auto first = body.find("\"isactiver\":\"true\"");
    // The searched text is 18 characters long: 11 for the quoted key, 1 for the colon and 6 for
    // the quoted value. Once record 0 is changed, the next search finds record 1.
    body.replace(first, 18, "\"isactiver\":\"false\"");
    auto second = body.find("\"isactiver\":\"true\"");
    body.replace(second, 18, "\"isactiver\":\"FALSE\"");
    auto zones = readZoneRecords(body);
    ASSERT_TRUE(zones.ok());
    EXPECT_FALSE(zones->at(0).isactiver);
    // The comparison is case-sensitive, so FALSE in capitals leaves the zone active.
    EXPECT_TRUE(zones->at(1).isactiver);
}

TEST(ZoneRecordReader, WrongCountsAndValuesAreMalformed) {
    // Exactly 32 records are required, so even an empty array is malformed here, not a missing
    // record. An unquoted 0,4 breaks the JSON itself, while the quoted one parses as a string and
    // then fails as a number. Gauges below 0 or above 1 are refused.
    for (const std::string& body : {zoneList(31), zoneList(0), zoneList(33), zoneList(32, "0,4"), zoneList(32, "\"0,4\""),
                                    zoneList(32, "1.5"), zoneList(32, "-0.1"), zoneList(32, "\"abc\"")}) {
        auto zones = readZoneRecords(body);
        ASSERT_FALSE(zones.ok()) << body.substr(0, 80);
        EXPECT_EQ(zones.error(), AnswerError::Malformed);
    }
}

TEST(ListReaders, IdsAndSubscriptionsInOrder) {
    auto ids = readIdList(R"([{"idonesignal":"a"},{"idonesignal":"b"},{"idonesignal":"c"}])");
    ASSERT_TRUE(ids.ok());
    EXPECT_EQ(ids.value(), (std::vector<std::string>{"a", "b", "c"}));
    // For a list, an empty array is a valid answer with no entries.
    auto empty = readIdList("[]");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());
    // One element without the expected key fails the whole list.
    EXPECT_EQ(readIdList(R"([{"autre":"a"}])").error(), AnswerError::Malformed);

    auto numeros = readSubscriptionList(R"([{"numero":7},{"numero":"12"}])");
    ASSERT_TRUE(numeros.ok());
    EXPECT_EQ(numeros.value(), (std::vector<std::int64_t>{7, 12}));
    EXPECT_EQ(readSubscriptionList(R"([{"numero":"sept"}])").error(), AnswerError::Malformed);
}

TEST(SmallReaders, TeamAndBestPlayer) {
    EXPECT_EQ(readTeam(R"([{"nomequipe":"Bleu"}])").value(), "Bleu");
    // A well-formed name is still refused when it is not a known team.
    EXPECT_EQ(readTeam(R"([{"nomequipe":"Vert"}])").error(), AnswerError::Malformed);
    EXPECT_EQ(readTeam("[]").error(), AnswerError::NoRecord);
    auto best = readBestPlayer(R"([{"victoire":"40","defaite":7}])");
    ASSERT_TRUE(best.ok());
    EXPECT_EQ(best->victoire, 40);
    EXPECT_EQ(best->defaite, 7);
    EXPECT_EQ(readBestPlayer(R"([{"victoire":40}])").error(), AnswerError::Malformed);
}

TEST(WordAnswers, TheCredentialFollowsTheTrueOfACreation) {
    // The credential is the second line, returned without its final newline.
    EXPECT_EQ(readIssuedJeton("True\nj-0a1b\n"), "j-0a1b");
    EXPECT_EQ(readIssuedJeton("True"), "");   // a backend that issues none
    // The first word decides: after False, the text that follows is ignored.
    EXPECT_EQ(readIssuedJeton("False\nj-0a1b"), "");
    EXPECT_EQ(readIssuedJeton(""), "");
    EXPECT_EQ(readPlayerRecord(R"([{"pseudo":"a","victoire":1,"defaite":2,"score":3,"meilleurscore":4,"jeton":"j-9"}])")->jeton,
              "j-9");
}

TEST(WordAnswers, SubstringTest) {
    EXPECT_TRUE(answerContains("True", "True"));
    // Containment rather than equality lets surrounding blanks and newlines through.
    EXPECT_TRUE(answerContains("  True\n", "True"));
    EXPECT_FALSE(answerContains("False", "True"));
}

} // namespace
} // namespace semailles::online
