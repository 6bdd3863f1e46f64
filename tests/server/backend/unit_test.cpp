/*
 * Checks the backend's parts that need no running server: form decoding, option parsing, the
 * choice of client address, the default data folder, and the zone map with its rules. The Rules
 * fixture loads the real map from the source tree and builds one starting state per zone, and its
 * tests then apply reports to those states in memory. Parsers are tested on both sides, with input
 * they must take and input they must refuse. Since a zone's numero equals its index, the tests use
 * zone numbers directly as indexes.
 */
#include "server/backend/form.h"
#include "server/backend/options.h"
#include "server/backend/zone_rules.h"
#include "server/backend/zones.h"
#include "server/http/forwarded_for.h"
#include "test_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace semailles::backend {
namespace {

// %C3%A9 is the two-byte UTF-8 form of é, and the plus stands for a space. A name with an empty
// value and a name without an equals sign both read as "", while a name that was not sent gives a
// null pointer.
TEST(Form, DecodesEscapesAndPlus) {
    std::string error;
    auto f = Form::decode("methode=creer&pseudo=Zo%C3%A9+K&vide=&seul", error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(*f->find("pseudo"), "Zoé K");
    EXPECT_EQ(*f->find("vide"), "");
    EXPECT_EQ(*f->find("seul"), "");
    EXPECT_EQ(f->find("absent"), nullptr);
}

TEST(Form, RefusesWhatIsNotAFormOfText) {
    // In order: two cut-off escapes, a digit that is not hexadecimal, a byte UTF-8 never uses, the
    // surrogate U+D800, the value 0x110000 just past the last code point, a NUL, a repeated name,
    // and a three-byte character missing its last byte.
    for (const char* body : {"a=%", "a=%4", "a=%G1", "a=%FF", "a=%ED%A0%80", "a=%F4%90%80%80", "a=%00", "a=1&a=2",
                             "a=%E2%82"}) {
        std::string error;
        EXPECT_FALSE(Form::decode(body, error)) << body;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, DefaultsAndErrors) {
    std::string error;
    auto o = parseOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->host, "127.0.0.1");
    EXPECT_EQ(o->port, 8080);
    EXPECT_FALSE(o->sqlitePath);
    auto set = parseOptions({"--listen", "[::1]:9000", "--postgres", "dbname=x", "--zones", "z.json"}, error);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->host, "::1");
    EXPECT_EQ(set->port, 9000);
    EXPECT_EQ(set->postgresConninfo, "dbname=x");
    // Port 70000 is above the 65535 limit, --sqlite alone lacks its value, and the two stores
    // exclude each other.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--listen", "nohost"}, {"--listen", "h:70000"},
                                         {"--sqlite"}, {"--sqlite", "a", "--postgres", "b"}, {"--frobnicate"},
                                         {"--threads", "0"}})
        EXPECT_FALSE(parseOptions(bad, error)) << bad[0];
}

TEST(Options, TrustedFrontsAreAddresses) {
    std::string error;
    // The second address has a leading space and the IPv6-mapped form of an IPv4 address. Both
    // must be reduced to the plain dotted form, or comparing it with a peer's address as text
    // would miss.
    auto o = parseOptions({"--trusted-front", "198.51.100.7", "--trusted-front", " ::FFFF:198.51.100.8"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->trustedFronts, (std::vector<std::string>{"198.51.100.7", "198.51.100.8"}));
    EXPECT_FALSE(parseOptions({"--trusted-front", "front.example.org"}, error));
}

// Only a listed front's header is believed, and of it only what the front itself wrote last.
TEST(ForwardedFor, TheClientIsWhomTheTrustedFrontNamesLast) {
    const std::vector<std::string> fronts{"10.9.0.1"};
    struct Case {
        const char* why;
        std::string peer;
        std::vector<std::string_view> headers;
        std::string client;
    } cases[] = {
        {"a front's client", "10.9.0.1", {"203.0.113.5"}, "203.0.113.5"},
        {"a list, the front's entry last", "10.9.0.1", {"198.51.100.9, 203.0.113.5"}, "203.0.113.5"},
        {"a header the client sent, then the front's", "10.9.0.1", {"198.51.100.9", " 203.0.113.5 "}, "203.0.113.5"},
        {"IPv6, written as the sockets write it", "10.9.0.1", {"2001:DB8::1"}, "2001:db8::1"},
        {"a front without the header", "10.9.0.1", {}, "10.9.0.1"},
        {"a front seen on a dual-stack socket", "::ffff:10.9.0.1", {"203.0.113.5"}, "203.0.113.5"},
        {"a front whose last entry is no address", "10.9.0.1", {"203.0.113.5, unknown"}, "10.9.0.1"},
        {"an empty last entry", "10.9.0.1", {"203.0.113.5,"}, "10.9.0.1"},
        {"anyone else's header", "192.0.2.44", {"203.0.113.5"}, "192.0.2.44"},
    };
    // The peer is checked against the fronts first, and only then is the last entry of the last
    // header read. When that entry is missing or is no address, the result falls back to the peer
    // itself.
    for (const auto& c : cases)
        EXPECT_EQ(service::clientAddress(c.peer, c.headers, fronts), c.client) << c.why;
}

TEST(Options, DataFolderFollowsTheEnvironment) {
    ::setenv("SEMAILLES_DATA_DIR", "/srv/semailles", 1);
    // The first variable is used as it stands, while the two below get a subfolder appended. Each
    // is unset before the next step so that it cannot decide the next answer.
    EXPECT_EQ(defaultDataDir(), "/srv/semailles");
    ::unsetenv("SEMAILLES_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/home/a/.data", 1);
    EXPECT_EQ(defaultDataDir(), "/home/a/.data/semailles");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/b", 1);
    EXPECT_EQ(defaultDataDir(), "/home/b/.local/share/semailles");
}

class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs on an
        // empty map.
        auto loaded = loadZoneMap(testing::sourceZonesPath(), error);
        ASSERT_TRUE(loaded) << error;
        map = *loaded;
        for (const auto& z : map.zones) states.push_back(initialState(z));
    }
    ZoneMap map;
    std::vector<ZoneState> states;
};

TEST_F(Rules, TheShippedMapIsTwoHomelandsOfSixteen) {
    int rouge = 0;
    for (std::size_t i = 0; i < map.zones.size(); ++i) {
        EXPECT_EQ(map.zones[i].numero, static_cast<int>(i));
        if (map.zones[i].royaumeProprietaire == Team::Rouge) ++rouge;
    }
    EXPECT_EQ(rouge, 16);
}

TEST_F(Rules, SameReportsSameWorld) {
    // Replaying one sequence of reports twice ends in the same state: nothing but the reports decides.
    auto replay = [&] {
        auto s = states;
        // Each entry is a zone, 1 for Bleu or 0 for Rouge, and the points. Order matters: zone 2
        // can be taken only because the second report has already taken zone 3.
        int sequence[][3] = {{3, 1, 9}, {3, 1, 12}, {2, 1, 31}, {3, 0, 4}, {4, 0, 21}, {2, 0, 8}, {11, 1, 19}};
        for (auto& r : sequence) applyIncrement(map, s, static_cast<std::size_t>(r[0]), r[1] ? Team::Bleu : Team::Rouge, r[2]);
        return s;
    };
    auto a = replay(), b = replay();
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].royaumeactuelle, b[i].royaumeactuelle);
        EXPECT_EQ(a[i].hold, b[i].hold);
        EXPECT_EQ(a[i].scorerouge, b[i].scorerouge);
    }
    EXPECT_EQ(a[3].royaumeactuelle, Team::Bleu);
    // Zone 3 starts with a hold of 20: 9 points leave 11, the next 12 take it with a hold of 5,
    // and red's 4 leave 1.
    EXPECT_EQ(a[3].hold, 1);
    EXPECT_EQ(a[2].royaumeactuelle, Team::Rouge); // taken by blue, then retaken
    EXPECT_EQ(a[4].royaumeactuelle, Team::Rouge); // a blue border zone taken by red
}

TEST_F(Rules, RetakingAZoneReopensTheLinesBehind) {
    // The points equal the full hold of 20, and reaching zero is enough to take the zone. The new
    // hold is 5, a quarter of the strength.
    applyIncrement(map, states, 3, Team::Bleu, 20);
    EXPECT_EQ(states[3].royaumeactuelle, Team::Bleu);
    EXPECT_TRUE(isOpen(map, states, 2));
    applyIncrement(map, states, 3, Team::Rouge, 5); // 5 >= hold of 5: back to its home team
    EXPECT_EQ(states[3].royaumeactuelle, Team::Rouge);
    EXPECT_FALSE(isOpen(map, states, 2));
}

TEST_F(Rules, GaugeTextUsesAPointAndThreeDecimalsAtMost) {
    ZoneInfo info;
    info.strength = 30;
    ZoneState s;
    // The gauge is hold over strength, here 30: 12 gives 0.4 with no trailing zeros, and 20 gives
    // 0.6666..., rounded to 0.667.
    for (auto [hold, text] : {std::pair{30, "1"}, {12, "0.4"}, {10, "0.333"}, {20, "0.667"}, {1, "0.033"}, {0, "0"}}) {
        s.hold = hold;
        EXPECT_EQ(gaugeText(info, s), text) << hold;
    }
}

TEST(ZonesFile, RefusesBrokenMaps) {
    std::string error;
    EXPECT_FALSE(parseZoneMap("{}", error));
    EXPECT_FALSE(parseZoneMap(R"({"zones":[]})", error));
    std::string zones = R"({"zones":[)";
    // The count of 32 is right; i % 31 runs from 0 to 30 and then gives 0 again, so the repeated
    // number is what the parser must name.
    for (int i = 0; i < 32; ++i)
        zones += std::string(i ? "," : "") + R"({"numero":)" + std::to_string(i % 31) +
                 R"(,"royaumeProprietaire":"Rouge","profondeur":1,"nbvictoirerequise":10})";
    EXPECT_FALSE(parseZoneMap(zones + "]}", error)); // numero 0 twice
    EXPECT_NE(error.find("twice"), std::string::npos);
}

} // namespace
} // namespace semailles::backend
