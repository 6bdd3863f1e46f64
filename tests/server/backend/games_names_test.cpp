// Games-service names against spellings that read like a claimed name: the claim, the account sync
// (lirepseudobyid, creerJoueur) and the room service's identity check each compare the stored
// spelling, so that no look-alike opens, proves or pre-empts another player's account.
#include "backend_fixture.h"
#include "online/form_builder.h"
#include "server/backend/games_identity.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace semailles::backend::testing {
namespace {

using Json = nlohmann::json;

// Full-width forms of ASCII letters and digits (U+FF01 to U+FF5E, three bytes each in UTF-8).
std::string fullWidth(std::string_view ascii) {
    std::string out;
    for (char c : ascii) {
        unsigned code = 0xFF00u + static_cast<unsigned>(c - 0x20);
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The base names below start with S or K, which have Fraktur capitals.
std::string fraktur(std::string_view base) {
    std::string first = base[0] == 'S' ? "\U0001D516" : "\U0001D50E";
    return first + std::string(base.substr(1));
}

std::string withCyrillic(std::string_view base) {
    std::string out(base);
    auto at = out.find_first_of("eo");
    return out.replace(at, 1, out[at] == 'e' ? "\u0435" : "\u043e");
}

std::string inside(std::string_view base, std::string_view mark) {
    return std::string(base.substr(0, 3)) + std::string(mark) + std::string(base.substr(3));
}

struct Spelling {
    const char* what;
    std::function<std::string(std::string_view base)> spell;
    bool readsAlike = true; // false: another name, free to claim
};

const std::vector<Spelling> kSpellings = {
    {"full-width", [](std::string_view b) { return fullWidth(b); }},
    {"a zero-width space after", [](std::string_view b) { return std::string(b) + "\u200b"; }},
    {"a soft hyphen inside", [](std::string_view b) { return inside(b, "\u00ad"); }},
    {"a word joiner inside", [](std::string_view b) { return inside(b, "\u2060"); }},
    {"a leading no-break space", [](std::string_view b) { return "\u00a0" + std::string(b); }},
    {"a Fraktur capital", [](std::string_view b) { return fraktur(b); }},
    {"a space after", [](std::string_view b) { return std::string(b) + " "; }},
    {"a right-to-left override before", [](std::string_view b) { return "\u202e" + std::string(b); }},
    {"a control character inside", [](std::string_view b) { return inside(b, "\u0007"); }},
    // Appended rather than "\t" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
    {"a tab before", [](std::string_view b) { return std::string("\t").append(b); }},
    {"a Cyrillic letter", [](std::string_view b) { return withCyrillic(b); }},
    {"an accented letter after", [](std::string_view b) { return std::string(b) + "e\u0301"; }, false},
};

class GamesNames : public BackendTest {
  protected:
    httplib::Client raw{"127.0.0.1", backend.port()};

    httplib::Result post(const std::string& path, const online::FormBuilder& form) {
        return raw.Post(path, form.body(), "application/x-www-form-urlencoded");
    }
    // {status, the name the backend gave, its token}
    struct Claim {
        int status = 0;
        std::string name;
        std::string token;
    };
    Claim signin(std::string_view name) {
        online::FormBuilder f;
        f.add("name", name);
        auto res = post("/games/signin", f);
        if (!res) return {};
        if (res->status != 200) return {res->status, {}, {}};
        Json answer = Json::parse(res->body);
        return {200, answer["name"].get<std::string>(), answer["token"].get<std::string>()};
    }
    httplib::Result sync(std::string_view methode, std::string_view pseudo, std::string_view token) {
        online::FormBuilder f;
        f.add("methode", methode).add("os", "Android").add("pseudo", pseudo).add("jetonjeux", token);
        return post("/connectunity/joueur.php", f);
    }
    // The name of the account whose record the token opens; empty when it opens none.
    std::string lirepseudobyid(std::string_view pseudo, std::string_view token) {
        auto res = sync("lirepseudobyid", pseudo, token);
        if (!res || res->status != 200) return {};
        Json record = Json::parse(res->body, nullptr, false);
        return record.is_array() && !record.empty() ? record[0]["pseudo"].get<std::string>() : std::string();
    }
    // Whether an account was made.
    bool creerJoueur(std::string_view pseudo, std::string_view token) {
        auto res = sync("creerJoueur", pseudo, token);
        return res && res->status == 200 && res->body.rfind("True\n", 0) == 0;
    }
    int check(std::string_view userId, std::string_view proof) {
        online::FormBuilder f;
        f.add("userId", userId).add("proof", proof);
        auto res = post("/identity/check", f);
        return res ? res->status : 0;
    }
    // Keys the names as a start of the backend does.
    void restart() {
        Passwords passwords(1);
        Protocol(backend.store(), backend.zones(), passwords, [] { return std::string(); }).keyStoredNames();
    }
    // A games name as a backend before games names were normalised stored it.
    std::string storeUnkeyed(const std::string& name) {
        std::string token = newGamesToken();
        EXPECT_TRUE(backend.store().claimGamesName({name, {}, hashGamesToken(token), {}})) << name;
        return token;
    }
    void storeAccountWithoutPassword(const std::string& pseudo) {
        NewAccount account;
        account.pseudo = pseudo;
        ASSERT_TRUE(backend.store().createAccount(account)) << pseudo;
    }
};

TEST_F(GamesNames, NoLookAlikeSpellingOpensProvesOrTakesAClaimedName) {
    Claim victim = signin("Sentinel");
    ASSERT_EQ(victim.status, 200);
    ASSERT_TRUE(creerJoueur("Sentinel", victim.token));
    Claim attacker = signin("Mallory");
    ASSERT_EQ(attacker.status, 200);

    int n = 0;
    for (const Spelling& s : kSpellings) {
        SCOPED_TRACE(s.what);
        const std::string lookalike = s.spell("Sentinel");
        // Another name may be claimed: it must still open nothing of Sentinel's.
        Claim taken = signin(lookalike);
        std::string token = taken.status == 200 ? taken.token : attacker.token;
        EXPECT_EQ(taken.status, s.readsAlike ? 409 : 200);
        EXPECT_EQ(lirepseudobyid(lookalike, token), "");
        EXPECT_EQ(lirepseudobyid("Sentinel", token), "");
        EXPECT_EQ(creerJoueur(lookalike, token), !s.readsAlike); // another name makes its own account
        EXPECT_EQ(check(lookalike, token), s.readsAlike ? 403 : 200); // another name is its claimer's
        EXPECT_EQ(check("Sentinel", token), 403);

        // The other way round: a look-alike claimed first leaves the plain name taken, so that a
        // player who signs in later as it never lands in the first one's account.
        const std::string base = "Kofi" + std::to_string(n++);
        Claim first = signin(s.spell(base));
        ASSERT_EQ(first.status, 200);
        ASSERT_TRUE(creerJoueur(s.spell(base), first.token));
        if (s.readsAlike) {
            EXPECT_EQ(signin(base).status, 409);
        } else {
            Claim later = signin(base);
            ASSERT_EQ(later.status, 200);
            EXPECT_EQ(lirepseudobyid(s.spell(base), later.token), "");
            EXPECT_EQ(check(first.name, later.token), 403);
        }
    }
    // The owner keeps its account, under its own name and any spelling of it.
    EXPECT_EQ(lirepseudobyid("Sentinel", victim.token), "Sentinel");
    EXPECT_EQ(lirepseudobyid(fullWidth("Sentinel"), victim.token), "Sentinel");
    EXPECT_EQ(check("Sentinel", victim.token), 200);
}

TEST_F(GamesNames, AClaimIsStoredAndAnsweredInItsNormalForm) {
    Claim claim = signin("\u00a0\uff21wa\u200b");
    ASSERT_EQ(claim.status, 200);
    EXPECT_EQ(claim.name, "Awa");
    EXPECT_TRUE(provesGamesName(backend.store(), "Awa", claim.token));
    EXPECT_TRUE(creerJoueur("Awa", claim.token));
    EXPECT_TRUE(backend.store().findAccount("Awa"));
    EXPECT_EQ(check("Awa", claim.token), 200);
}

TEST_F(GamesNames, StoredLookAlikePairsNoLongerOpenEachOther) {
    // Claimed before games names were normalised: the look-alike first, then the plain name, whose
    // owner made the account.
    std::string lookalikeToken = storeUnkeyed(fullWidth("Sentinel"));
    std::string ownerToken = storeUnkeyed("Sentinel");
    storeAccountWithoutPassword("Sentinel");
    // A player whose own games name was not in normal form, and the account made from it.
    std::string kofiToken = storeUnkeyed("Kofi\u200b");
    storeAccountWithoutPassword("Kofi");
    // Two names that read alike but are both normal, each with its account.
    std::string latinToken = storeUnkeyed("Ama");
    std::string cyrillicToken = storeUnkeyed("\u0410ma");
    storeAccountWithoutPassword("Ama");
    storeAccountWithoutPassword("\u0410ma");
    restart();
    restart(); // a second start changes nothing

    EXPECT_EQ(lirepseudobyid("Sentinel", ownerToken), "Sentinel");
    EXPECT_EQ(check("Sentinel", ownerToken), 200);
    EXPECT_EQ(lirepseudobyid(fullWidth("Sentinel"), lookalikeToken), "");
    EXPECT_EQ(lirepseudobyid("Sentinel", lookalikeToken), "");
    EXPECT_EQ(check("Sentinel", lookalikeToken), 403);
    EXPECT_EQ(check(fullWidth("Sentinel"), lookalikeToken), 403);

    EXPECT_EQ(lirepseudobyid("Kofi\u200b", kofiToken), "Kofi");
    EXPECT_EQ(check("Kofi", kofiToken), 200);
    EXPECT_EQ(check("Kofi\u200b", kofiToken), 200); // the name that player's game kept

    EXPECT_EQ(lirepseudobyid("Ama", latinToken), "Ama");
    EXPECT_EQ(lirepseudobyid("\u0410ma", cyrillicToken), "\u0410ma");
    EXPECT_EQ(lirepseudobyid("Ama", cyrillicToken), "");
    EXPECT_EQ(lirepseudobyid("\u0410ma", latinToken), "");
    EXPECT_EQ(check("Ama", cyrillicToken), 403);

    // New claims of any of these names, or names like them, are taken.
    for (const std::string& name : {std::string("Sentinel"), std::string("Kofi"), fullWidth("Kofi"),
                                    std::string("\u0410ma"), std::string("\u0391ma")})
        EXPECT_EQ(signin(name).status, 409) << name;
}

} // namespace
} // namespace semailles::backend::testing
