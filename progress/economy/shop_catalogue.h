#pragma once

#include "progress/settings_keys.h"

#include <array>
#include <string_view>

namespace semailles::progress {

// One card of the shop's carousel, by position. A card without a flag buys nothing: it opens a panel.
struct ShopItem {
    std::string_view infoKey;
    std::string_view flag; // set to "true" when bought; empty for the gold and the boards cards
    int price;
};

// Prices against what play pays: 10 gold a won match, 100 a gold star, 100 to 400 a quest (about 250 on
// average, one new quest a day), 250 to 1,000 a boss's first defeat; the boards cost 500 to 2,500. Small
// comforts cost about one quest, a challenge or the sage's eye two, the last two story bosses (each
// paying 750 or 1,000 when first beaten) three to five.
inline constexpr int kShopPositions = 13;
inline constexpr int kPositionPieces = 5;
inline constexpr int kPositionMotifs = 6;
inline constexpr std::array<ShopItem, kShopPositions> kShopItems{{
    {"game.shop.undo", keys::undo, 300},
    {"game.shop.modeonline", keys::JepeuxJouerAvecUnAmi, 400},
    {"game.shop.bossmarchand", keys::boss3ePaye, 800},
    {"game.shop.chat", keys::chatPaye, 200},
    {"game.shop.bigboss", keys::boss4ePaye, 1200},
    {"game.shop.pieces", {}, 0},
    {"game.shop.motifs", {}, 0},
    {"game.shop.alerteverte", keys::alerteVertePaye, 300},
    {"game.shop.facebook", keys::tempsAcceleration, 250},
    {"game.shop.defi4", keys::defi4Paye, 400},
    {"game.shop.defi5", keys::defi5Paye, 500},
    {"game.shop.defi6", keys::defi6Paye, 600},
    {"game.shop.niveausage", keys::niveauSage, 500},
}};

// One page of the board list.
struct ShopBoard {
    std::string_view titleKey;
    std::string_view name; // the picture "plateaux/<name>", and the key that marks it owned
    int price;
    std::string_view couleur; // the colour of the count labels on it: "N" black, "B" white
};

inline constexpr int kBoardPages = 13;
inline constexpr std::array<ShopBoard, kBoardPages> kShopBoards{{
    {"game.shop.prov0", keys::plateauTextureFissure, 750, "N"},
    {"game.shop.prov1", keys::plateauBoisLosange, 0, "B"},
    {"game.shop.prov2", keys::plateauBoisZebre, 500, "B"},
    {"game.shop.prov3", keys::plateauBrique, 1500, "N"},
    {"game.shop.prov4", keys::plateauDefault, 0, "N"},
    {"game.shop.prov5", keys::plateauCasses, 1500, "N"},
    {"game.shop.prov6", keys::plateauDesert, 2000, "N"},
    {"game.shop.prov7", keys::plateauFissure, 1500, "N"},
    {"game.shop.prov8", keys::plateauMurFissure, 2000, "N"},
    {"game.shop.prov9", keys::plateauTronc, 2500, "N"},
    {"game.shop.prov10", keys::plateauVieuxMur, 2000, "N"},
    {"game.shop.prov11", keys::plateauEbene, 1500, "B"},
    {"game.shop.prov12", keys::plateauEcotille, 2000, "B"},
}};

} // namespace semailles::progress
