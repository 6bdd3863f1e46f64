/*
 * Posts malformed requests straight to the backend and checks that they are refused with a client
 * error, change nothing in the store and leave no field values in the log. The refusal tests use a
 * plain HTTP client, because the bodies must arrive exactly as written, broken escapes included.
 * The main test loops over a table of bodies and compares the store before and after; the others
 * cover limits outside the form itself and the content of log lines.
 */
#include "backend_fixture.h"

#include <httplib.h>

namespace semailles::backend::testing {
namespace {

// One body to refuse; why is printed when a check fails, since the loop would otherwise not show
// which row it was on.
struct BadCase {
    const char* why;
    std::string body;
};

std::vector<BadCase> badCases() {
    // Shared by two rows, and looked up in the store afterwards under the same 65 characters.
    const std::string longName(65, 'n');
    // Some rows sit just past an edge: "a%2" has one hex digit where an escape needs two, %C0%AF
    // is a two-byte spelling of a slash that UTF-8 forbids, 2147483648 is one more than a signed
    // 32-bit integer holds, and 1025 is one byte over the accepted friend list.
    return {
        {"no methode", "pseudo=a"},
        {"unknown methode", "methode=dropTables&pseudo=a"},
        {"empty methode", "methode=&pseudo=a"},
        {"methode twice", "methode=creerJoueur&methode=creerJoueur&pseudo=a&os=android"},
        {"missing pseudo", "methode=creer&email=e&mdp=m&nompays=c"},
        {"missing mdp", "methode=creer&pseudo=a&email=e&nompays=c"},
        {"empty pseudo", "methode=creer&pseudo=&email=e&mdp=m&nompays=c"},
        {"name too long", "methode=creer&pseudo=" + longName + "&email=e&mdp=m&nompays=c"},
        {"games-service name too long", "methode=creerJoueur&pseudo=" + longName + "&os=android"},
        {"push id too long", "methode=creerJoueur&pseudo=a&os=android&idonesignal=" + std::string(129, 'i')},
        {"os missing", "methode=creerJoueur&pseudo=a"},
        {"bad escape", "methode=creerJoueur&pseudo=a%2&os=android"},
        {"bad hex", "methode=creerJoueur&pseudo=a%zz&os=android"},
        {"not UTF-8", "methode=creerJoueur&pseudo=a%FF%FE&os=android"},
        {"overlong UTF-8", "methode=creerJoueur&pseudo=%C0%AF&os=android"},
        {"NUL byte", "methode=creerJoueur&pseudo=a%00b&os=android"},
        {"counter not an integer", "methode=majinfojoueur&os=android&pseudo=a&victoire=1.5&defaite=0&score=0&meilleurscore=0"},
        {"counter with text", "methode=majinfojoueur&os=android&pseudo=a&victoire=12abc&defaite=0&score=0&meilleurscore=0"},
        {"counter empty", "methode=majinfojoueur&os=android&pseudo=a&victoire=&defaite=0&score=0&meilleurscore=0"},
        {"counter negative", "methode=majinfojoueur&os=android&pseudo=a&victoire=-1&defaite=0&score=0&meilleurscore=0"},
        {"counter past 32 bits", "methode=majinfojoueur&os=android&pseudo=a&victoire=2147483648&defaite=0&score=0&meilleurscore=0"},
        {"counter missing", "methode=majinfojoueur&os=android&pseudo=a&victoire=1&defaite=0&score=0"},
        {"zone not a number", "methode=incScoreRougeZone&numero=sept&inc=2"},
        {"unknown zone", "methode=incScoreRougeZone&numero=32&inc=2"},
        {"negative zone", "methode=incScoreBleuZone&numero=-1&inc=2"},
        {"negative increment", "methode=incScoreBleuZone&numero=3&inc=-50"},
        {"huge increment", "methode=incScoreBleuZone&numero=3&inc=1001"},
        {"increment missing", "methode=incScoreBleuZone&numero=3"},
        {"team not a team", "methode=sabonner&numero=3&idonesignal=x&equipe=Vert"},
        {"team lower case", "methode=sabonner&numero=3&idonesignal=x&equipe=rouge"},
        {"empty push id", "methode=sabonnerAllZones&numero=3&idonesignal=&equipe=Rouge"},
        {"subscribe to no zone", "methode=sabonner&numero=99&idonesignal=x&equipe=Rouge"},
        {"list too long", "methode=majlisteamis&pseudo=a&listeami=" + std::string(1025, 'l')},
        {"list missing", "methode=majlisteamis&pseudo=a"},
        {"alert for no zone", "methode=getAbonnesByZone&numero=40&equipe=Rouge"},
        {"unsubscribe nobody", "methode=retirerabonnement"},
    };
}

// Adds nothing to the fixture but gives these tests their own suite name. Each test still gets a
// fresh fixture object.
class BadInput : public BackendTest {};

TEST_F(BadInput, IsRefusedWithOneShortLineAndStoresNothing) {
    // Many rows name this account, so it has to exist: a wrongly accepted update would then have
    // something to change.
    openAs("a");
    auto before = backend.store().zoneStates(backend.zones());

    httplib::Client c("127.0.0.1", backend.port());
    for (const BadCase& bad : badCases()) {
        auto res = c.Post("/connectunity/joueur.php", bad.body, "application/x-www-form-urlencoded");
        // Must stop the test on a missing reply, because the lines below dereference it.
        ASSERT_TRUE(res) << bad.why;
        EXPECT_EQ(res->status, 400) << bad.why;
        EXPECT_FALSE(res->body.empty()) << bad.why;
        EXPECT_LE(res->body.size(), 80u) << bad.why;
        // The first newline must be the last byte, which means exactly one line. An empty body
        // would pass this by accident, since size() - 1 wraps round to npos, so the emptiness
        // check above is needed too.
        EXPECT_EQ(res->body.find('\n'), res->body.size() - 1) << bad.why << ": " << res->body;
    }

    auto a = backend.store().findAccount("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->counters.victoire, 0);
    EXPECT_EQ(a->amis, "");
    // A refused creation must leave no account, neither under the overlong name nor under a name
    // whose escape was never decoded.
    EXPECT_FALSE(backend.store().findAccount(std::string(65, 'n')));
    EXPECT_FALSE(backend.store().findAccount("a%zz"));
    // "x" is the push id used by the rows with a wrong team or zone.
    EXPECT_TRUE(backend.store().subscribedZones("x").empty());
    auto after = backend.store().zoneStates(backend.zones());
    // Both snapshots were asked for the same zones, so they are compared index by index.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].scorerouge, before[i].scorerouge);
        EXPECT_EQ(after[i].scorebleu, before[i].scorebleu);
        EXPECT_EQ(after[i].hold, before[i].hold);
    }
}

TEST_F(BadInput, NothingElseOnTheWireIsA500) {
    httplib::Client c("127.0.0.1", backend.port());
    // 20000 characters are turned away for their size with 413, before the name itself could be
    // judged.
    auto big = c.Post("/connectunity/joueur.php", "methode=lireami&pseudo=" + std::string(20000, 'x'),
                      "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    // The right path with the wrong method gives 405, while a wrong path gives 404 even for a
    // well-formed body.
    auto get = c.Get("/connectunity/joueur.php");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    auto elsewhere = c.Post("/autre.php", "methode=lireami&pseudo=a", "application/x-www-form-urlencoded");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);
    auto empty = c.Post("/connectunity/joueur.php", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 400);
}

TEST_F(BadInput, LogLinesNameTheOperationButNoField) {
    // The answers are ignored here; the two requests exist only to produce one accepted and one
    // refused log line.
    word(online::requests::creer("journal", "e@x.fr", "tres_secret", "Togo", std::nullopt));
    word("methode=drop%20table&pseudo=intrus");
    auto lines = backend.logLines();
    // Guards the indexing below.
    ASSERT_GE(lines.size(), 2u);
    // A known operation is logged by name. The unknown one is text chosen by the sender, so its
    // line carries only the status, and "drop" must appear nowhere.
    EXPECT_NE(lines[0].find("creer status=200"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("status=400"), std::string::npos) << lines[1];
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("tres_secret"), std::string::npos);
        EXPECT_EQ(line.find("journal"), std::string::npos);
        EXPECT_EQ(line.find("drop"), std::string::npos);
        EXPECT_NE(line.find("duration_ms="), std::string::npos);
    }
}

} // namespace
} // namespace semailles::backend::testing
