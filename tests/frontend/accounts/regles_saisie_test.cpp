#include "frontend/accounts/regles_saisie.h"

#include <gtest/gtest.h>

#include <regex>

namespace semailles::frontend {
namespace {

// The rules as the account form states them, to check the hand-written ones against on short input.
const std::regex kPassword("^[a-zA-Z0-9\\_]+$");
const std::regex
    kEmail("^([0-9a-zA-Z]([-\\.\\w]*[0-9a-zA-Z])*@([0-9a-zA-Z][-\\w]*[0-9a-zA-Z]\\.)+[a-zA-Z]{2,9})$");

TEST(ReglesSaisie, PasswordAndEmailRules) {
    struct Case {
        const char* text;
        bool passwordOk;
        bool emailOk;
    };
    const Case cases[] = {
        {"mdp_1", true, false},
        {"ABC_def_123", true, false},
        {"", false, false},
        {"mot-de-passe", false, false},
        {"mot de passe", false, false},
        {"motdepassé", false, false},
        {"awa@exemple.fr", false, true},
        {"awa.diallo@exemple.fr", false, true},
        {"a_w-a@mail.exemple.museum", false, true},
        {"a@b2.co", false, true},
        {"awa@exemple.f", false, false},          // last part of one letter
        {"awa@exemple.abcdefghij", false, false}, // of ten letters
        {"awa@exemple", false, false},            // no dot after the at sign
        {"awa@e.fr", false, false},               // a one-character label
        {"awa@exemple.fr2", false, false},
        {"awa.@exemple.fr", false, false},
        {".awa@exemple.fr", false, false},
        {"awa@@exemple.fr", false, false},
        {"awa@-exemple.fr", false, false},
        {"awa@exemple..fr", false, false},
        {"aw a@exemple.fr", false, false},
        {"@exemple.fr", false, false},
        {"a@b_c.fr", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(motDePasseValide(c.text), c.passwordOk) << c.text;
        EXPECT_EQ(emailValide(c.text), c.emailOk) << c.text;
        EXPECT_EQ(std::regex_match(c.text, kPassword), c.passwordOk) << c.text;
        EXPECT_EQ(std::regex_match(c.text, kEmail), c.emailOk) << c.text;
    }
}

TEST(ReglesSaisie, ALongAlmostAddressIsRefusedAtOnce) {
    // The regular expression backtracks exponentially on this; the rule reads it once.
    EXPECT_FALSE(emailValide(std::string(5000, 'a') + "!@exemple.fr"));
    EXPECT_TRUE(emailValide(std::string(5000, 'a') + "@exemple.fr"));
}

} // namespace
} // namespace semailles::frontend
