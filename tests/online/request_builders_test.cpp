/*
 * Pins the form bodies sent to the backend byte for byte: field names, their order and their
 * escaping. FormBuilder encodes and joins the fields, the request builders return finished bodies,
 * and helpers that read a settings store supply the optional push fields and the counters. The
 * last two tests join these steps, from stored keys to the final text.
 */
#include "online/backend_requests.h"
#include "online/form_builder.h"
#include "platform/settings/memory_settings_store.h"

#include <gtest/gtest.h>

namespace semailles::online {
namespace {

using requests::PushFields;

TEST(FormBuilder, EncodesUtf8AndReservedBytes) {
    FormBuilder f;
    // A space is written as +, so a real + has to become %2B or it would be read back as a space.
    // Likewise & and = are escaped inside values so that they cannot split a field.
    f.add("pseudo", "Zoé & Kofi+1").add("mdp", "a_b-c.d*e~/=%");
    // Form encoding leaves _ - . and * alone but escapes ~, which differs from the usual rule for
    // URLs.
    EXPECT_EQ(f.body(), "pseudo=Zo%C3%A9+%26+Kofi%2B1&mdp=a_b-c.d*e%7E%2F%3D%25");
}

TEST(RequestBuilders, EveryOperationInFieldOrder) {
    // The space in the token shows that push fields are encoded too: it appears as tok+en in the
    // expected bodies.
    const PushFields push{"id-1", "tok en"};
    // In order: victoire, defaite, score, meilleurscore. The four values differ so that a swap
    // would show.
    const requests::CounterFields counters{12, 3, 450, 90};
    // Rows that share a builder show its branches. withJeton adds nothing for an empty credential,
    // and push fields are appended only when they are given. Other empty values keep their field:
    // lirepseudoParJeton sends mdp= before the jeton, and an empty friend list is sent as
    // listeami=. The place of os varies: before pseudo in majPush, after it in creerJoueur.
    struct Case {
        std::string built;
        std::string expected;
    } cases[] = {
        {requests::lirepseudo("joueur7", "mdp_1"), "methode=lirepseudo&pseudo=joueur7&mdp=mdp_1"},
        {requests::lirepseudoParJeton("joueur7", "j-ab12"), "methode=lirepseudo&pseudo=joueur7&mdp=&jeton=j-ab12"},
        {requests::withJeton(requests::lireami("ami"), "j-ab12"), "methode=lireami&pseudo=ami&jeton=j-ab12"},
        {requests::withJeton(requests::lireami("ami"), ""), "methode=lireami&pseudo=ami"},
        {requests::ispseudoexiste("joueur7"), "methode=ispseudoexiste&pseudo=joueur7"},
        {requests::creer("joueur7", "j7@exemple.fr", "mdp_1", "Senegal", std::nullopt),
         "methode=creer&pseudo=joueur7&email=j7%40exemple.fr&mdp=mdp_1&nompays=Senegal"},
        {requests::creer("joueur7", "j7@exemple.fr", "mdp_1", "Senegal", push),
         "methode=creer&pseudo=joueur7&email=j7%40exemple.fr&mdp=mdp_1&nompays=Senegal&idonesignal=id-1&pushtoken=tok+en"},
        {requests::lirepseudobyid("joueur7"), "methode=lirepseudobyid&os=android&pseudo=joueur7"},
        {requests::creerJoueur("joueur7", std::nullopt), "methode=creerJoueur&pseudo=joueur7&os=android"},
        {requests::creerJoueur("joueur7", push),
         "methode=creerJoueur&pseudo=joueur7&os=android&idonesignal=id-1&pushtoken=tok+en"},
        {requests::majPush("joueur7", std::nullopt), "methode=majPush&os=android&pseudo=joueur7"},
        {requests::majPush("joueur7", push), "methode=majPush&os=android&pseudo=joueur7&idonesignal=id-1&pushtoken=tok+en"},
        {requests::majinfojoueur("joueur7", counters),
         "methode=majinfojoueur&os=android&pseudo=joueur7&victoire=12&defaite=3&score=450&meilleurscore=90"},
        {requests::meilleurjoueurstat(), "methode=meilleurjoueurstat"},
        {requests::lireami("ami"), "methode=lireami&pseudo=ami"},
        {requests::majlisteamis("joueur7", "a+b+c"), "methode=majlisteamis&pseudo=joueur7&listeami=a%2Bb%2Bc"},
        {requests::majlisteamis("joueur7", ""), "methode=majlisteamis&pseudo=joueur7&listeami="},
        {requests::getDernierProfil(), "methode=getDernierProfil"},
        {requests::getAllInfoZone(), "methode=getAllInfoZone"},
        {requests::incScoreZone("Rouge", 12, 7), "methode=incScoreRougeZone&numero=12&inc=7"},
        {requests::incScoreZone("Bleu", 12, 7), "methode=incScoreBleuZone&numero=12&inc=7"},
        {requests::incScoreZone("", 3, 2), "methode=incScoreBleuZone&numero=3&inc=2"},
        {requests::incScoreZone("rouge", 3, 2), "methode=incScoreBleuZone&numero=3&inc=2"},
        {requests::sabonner(7, "id-1", "Rouge"), "methode=sabonner&numero=7&idonesignal=id-1&equipe=Rouge"},
        {requests::sabonnerAllZones(7, "id-1", "Bleu"), "methode=sabonnerAllZones&numero=7&idonesignal=id-1&equipe=Bleu"},
        {requests::retirerabonnement("id-1"), "methode=retirerabonnement&idonesignal=id-1"},
        {requests::getAllZonesSuscribed("id-1"), "methode=getAllZonesSuscribed&idonesignal=id-1"},
        {requests::getAbonnesByZone(5, "Rouge"), "methode=getAbonnesByZone&numero=5&equipe=Bleu"},
        {requests::getAbonnesByZone(5, "Bleu"), "methode=getAbonnesByZone&numero=5&equipe=Rouge"},
        {requests::getAbonnesByZone(5, ""), "methode=getAbonnesByZone&numero=5&equipe=Rouge"},
    };
    // The team is handled in three ways. incScoreZone puts it in the method name, where Rouge
    // gives incScoreRougeZone and the other values tried, including the empty string and
    // lower-case rouge, give incScoreBleuZone. getAbonnesByZone sends the opposite team: Rouge
    // asks for Bleu, while Bleu or an empty team asks for Rouge. sabonner and sabonnerAllZones
    // send the team as given.
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(RequestBuilders, PushFieldsFollowTheStoredKeys) {
    platform::MemorySettingsStore settings;
    // With nothing stored, both helpers return no fields at all, rather than fields with empty
    // values.
    EXPECT_FALSE(requests::pushFieldsOnceIdStored(settings));
    EXPECT_FALSE(requests::pushFieldsOnceBothStored(settings));
    // Before the push service produced an id, "creer" has exactly five fields.
    EXPECT_EQ(requests::creer("p", "e@x.fr", "m", "c", requests::pushFieldsOnceIdStored(settings)),
              "methode=creer&pseudo=p&email=e%40x.fr&mdp=m&nompays=c");

    // The keys are written out as text here, so a change to a stored key name makes these checks
    // fail.
    settings.setString("idOneSignalJoueur", "id-9");
    // The id alone is enough for this helper. The missing token comes back as an empty string,
    // while the stricter helper below still returns nothing.
    auto creerPush = requests::pushFieldsOnceIdStored(settings);
    ASSERT_TRUE(creerPush);
    EXPECT_EQ(creerPush->idonesignal, "id-9");
    EXPECT_EQ(creerPush->pushtoken, "");
    EXPECT_FALSE(requests::pushFieldsOnceBothStored(settings)); // the token is still missing

    settings.setString("pushTokenOneSignalJoueur", "tk");
    auto both = requests::pushFieldsOnceBothStored(settings);
    ASSERT_TRUE(both);
    EXPECT_EQ(requests::creerJoueur("p", both), "methode=creerJoueur&pseudo=p&os=android&idonesignal=id-9&pushtoken=tk");
}

TEST(RequestBuilders, CountersComeFromTheStoredSettings) {
    platform::MemorySettingsStore settings;
    // Four different values under four keys: a counter read from the wrong key would land in the
    // wrong field of the expected body.
    settings.setInt("nombreVictoire", 4);
    settings.setInt("nombreDefaite", 2);
    settings.setInt("scoreTotalR", 300);
    settings.setInt("meilleurScoreR", 120);
    EXPECT_EQ(requests::majinfojoueur("j", requests::storedCounters(settings)),
              "methode=majinfojoueur&os=android&pseudo=j&victoire=4&defaite=2&score=300&meilleurscore=120");
}

} // namespace
} // namespace semailles::online
