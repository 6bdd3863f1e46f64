// The networked match's pieces on their own: the views of the holes, and the room's moves waiting for the
// turn engine.
#include "match/kinds/coups_de_la_salle.h"
#include "match/kinds/objets_en_reseau.h"

#include <gtest/gtest.h>

namespace semailles::match {
namespace {

using board::Side;

TEST(ObjetsEnReseau, SixteenHolesInScanOrderThenNoneAndOnlyOwnHolesAreTouched) {
    ObjetsEnReseau objets;
    for (int s = 0; s < board::kHoles; ++s) {
        auto cree = objets.creerTrou(100 + s, Side::Bot);
        ASSERT_TRUE(cree) << s;
        EXPECT_EQ(cree->hole, board::holeAtScan(s));
    }
    EXPECT_FALSE(objets.creerTrou(200, Side::Bot)) << "a seventeenth view is no hole";
    EXPECT_EQ(objets.nomDe(100), "TrouIA00");
    EXPECT_EQ(objets.vueDe("TrouIA00"), 100);
    EXPECT_EQ(objets.nomDe(200), std::nullopt);
    // The other device's hole is known by its view, but this device never touches it.
    objets.placerTrou(7, "TrouH03");
    EXPECT_EQ(objets.nomDe(7), "TrouH03");
    EXPECT_EQ(objets.vueDe("TrouH03"), std::nullopt);
    EXPECT_EQ(objets.gameManager(), 0);
    objets.setGameManager(42);
    EXPECT_EQ(objets.gameManager(), 42);
}

TEST(CoupsDeLaSalle, TheRoomsMovesWaitForAFreeEngineAndTheirSideThenComeInOrder) {
    CoupsDeLaSalle coups;
    coups.joueIci();
    coups.recu(Side::Bot, {0, 3});
    coups.recu(Side::Humain, {1, 5});
    EXPECT_EQ(coups.joues(), 3);
    Side aJouer = Side::Humain;
    auto trait = [&](Side side) { return side == aJouer; };
    EXPECT_FALSE(coups.prendre(true, trait)) << "the first waits for its side";
    aJouer = Side::Bot;
    EXPECT_FALSE(coups.prendre(false, trait)) << "and for the engine";
    auto premier = coups.prendre(true, trait);
    ASSERT_TRUE(premier);
    EXPECT_EQ(premier->side, Side::Bot);
    EXPECT_EQ(premier->hole, (board::HoleCoord{0, 3}));
    EXPECT_EQ(premier->source, MoveSource::Room);
    EXPECT_TRUE(coups.enAttente());
    aJouer = Side::Humain;
    EXPECT_EQ(coups.prendre(true, trait)->hole, (board::HoleCoord{1, 5}));
    EXPECT_FALSE(coups.enAttente());
    EXPECT_EQ(coups.joues(), 3);
}

} // namespace
} // namespace semailles::match
