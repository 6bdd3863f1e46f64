// The zones file and the choice of a zone's action, without the map.
#include "frontend/map/offre_zone.h"
#include "frontend/map/zones.h"
#include "map_fixture.h"

#include <gtest/gtest.h>

namespace semailles::frontend::testing {
namespace {

// Entry 12 is the zone that the whole-game test attacks, so a change to its name, team or place in
// the file breaks that test too.
TEST(ZonesFile, TheShippedFileHoldsThe32ZonesInOrderOnTheGrid) {
    const auto zones = lireZones(fichierZones());
    ASSERT_TRUE(zones);
    ASSERT_EQ(zones->size(), 32u);
    EXPECT_EQ((*zones)[12].nom, "Pont des Pêcheurs");
    EXPECT_EQ((*zones)[12].royaumeProprietaire, "Bleu");
    EXPECT_EQ((*zones)[0].niveauAttaque, 5);
    int rouges = 0;
    for (const auto& z : *zones)
        rouges += z.royaumeProprietaire == "Rouge";
    // Half of the 32 zones start as Red homes. Blue has the other 16, as no third team is
    // accepted.
    EXPECT_EQ(rouges, 16);
}

TEST(ZonesFile, AnythingButTheWholeWellFormedListIsRefused) {
    auto doc = nlohmann::json::parse(fichierZones());
    // Applies one change to a fresh copy of the shipped zones and reads the result. The original
    // stays intact, so each refusal below comes from that one change alone.
    auto sans = [&](auto change) {
        auto copy = doc;
        change(copy["zones"]);
        return lireZones(copy.dump());
    };
    EXPECT_FALSE(lireZones("not json"));
    EXPECT_FALSE(lireZones("{}"));
    EXPECT_FALSE(sans([](auto& z) { z.erase(31); })) << "31 zones";
    // The count and every entry are still right here; only the order differs.
    EXPECT_FALSE(sans([](auto& z) { std::swap(z[0], z[1]); })) << "out of order";
    EXPECT_FALSE(sans([](auto& z) { z[3]["royaumeProprietaire"] = "Vert"; })) << "no such team";
    EXPECT_FALSE(sans([](auto& z) { z[3]["colonne"] = z[2]["colonne"]; })) << "two zones on one place";
    EXPECT_FALSE(sans([](auto& z) { z[3].erase("niveauAttaque"); })) << "a level missing";
    EXPECT_FALSE(sans([](auto& z) { z[3]["nom"] = 7; })) << "a name that is no text";
}

// One row of the offer table: the player's team, the zone's home team and its present holder, then
// the action, text key and level expected.
struct OffreCase {
    const char* joueur;
    const char* proprietaire;
    const char* detenteur;
    match::actionOnline action;
    const char* cle;
    int niveau;
};

TEST(ZoneOffer, ATeamDefendsWhatItHoldsRetakesItsOwnHomeAndAttacksTheRest) {
    // Three different levels, so the number returned tells which was picked: 1 to defend, 2 to
    // attack, 3 to retake.
    const NiveauxZone niveaux{1, 2, 3};
    using match::actionOnline;
    // The holder decides first: a team defends what it holds even when the zone is the other
    // team's home, as in the third row. The home team only matters for a zone that the other side
    // holds.
    for (const auto& c : {
             OffreCase{"Bleu", "Bleu", "Bleu", actionOnline::Defendre, "game.map.defendre", 1},
             OffreCase{"Bleu", "Bleu", "Rouge", actionOnline::Reprendre, "game.map.reprendre", 3},
             OffreCase{"Bleu", "Rouge", "Bleu", actionOnline::Defendre, "game.map.defendre", 1},
             OffreCase{"Bleu", "Rouge", "Rouge", actionOnline::Attaquer, "game.map.attaquer", 2},
             OffreCase{"Rouge", "Rouge", "Bleu", actionOnline::Reprendre, "game.map.reprendre", 3},
         }) {
        const auto offre = offreZone(c.joueur, c.proprietaire, c.detenteur, niveaux);
        SCOPED_TRACE(std::string(c.joueur) + " on a zone of " + c.proprietaire + " held by " + c.detenteur);
        EXPECT_EQ(offre.action, c.action);
        EXPECT_STREQ(offre.cle, c.cle);
        EXPECT_EQ(offre.niveau, c.niveau);
        // The key must also lead back to the same action, so a new action needs its key in both
        // directions.
        EXPECT_EQ(actionDeCle(offre.cle), offre.action);
    }
}

} // namespace
} // namespace semailles::frontend::testing
