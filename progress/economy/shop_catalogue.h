#pragma once

#include "progress/settings_keys.h"

#include <array>
#include <string_view>

namespace semailles::progress {

// What touching a card does: offer its item, or open a panel of its own.
enum class CardOpens { Purchase, MoreGold, BoardList };

// What must hold, besides the price, for an item to be sold.
enum class Requirement {
    None,
    StageReached, // a story boss: the stage before it is open (`stage`)
};

// One card of the shop's carousel, in carousel order.
struct ShopItem {
    std::string_view titleKey;
    std::string_view infoKey;
    std::string_view picture;
    std::string_view flag; // set to "true" when bought; empty for the cards that open a panel
    int price = 0;
    CardOpens opens = CardOpens::Purchase;
    Requirement requirement = Requirement::None;
    std::string_view stage = {};   // StageReached: the key set once the stage is open
    std::string_view lockKey = {}; // the message while the requirement does not hold
};

// Prices against what play pays: 10 gold a won match, 100 a gold star, 100 to 400 a quest (about 250 on
// average, one new quest a day), 250 to 1,000 a boss's first defeat; the boards cost 500 to 2,500. Small
// comforts cost about one quest, a challenge or the sage's eye two, the last two story bosses (each
// paying 750 or 1,000 when first beaten) three to five.
inline constexpr std::array kShopItems{
    ShopItem{"game.shop.titre0", "game.shop.undo", "ui/undo", keys::undo, 300},
    ShopItem{"game.shop.titre1", "game.shop.modeonline", "shop/ami", keys::JepeuxJouerAvecUnAmi, 400},
    ShopItem{"game.shop.titre2", "game.shop.bossmarchand", "shop/marchand", keys::boss3ePaye, 800,
             CardOpens::Purchase, Requirement::StageReached, keys::isTroisiemeDefiActive,
             "game.shop.marchandbosslock"},
    // The chat of online matches (frontend/chat): the match reads the flag.
    ShopItem{"game.shop.titre3", "game.shop.chat", "shop/chat", keys::chatPaye, 200},
    ShopItem{"game.shop.titre4", "game.shop.bigboss", "shop/tyran", keys::boss4ePaye, 1200,
             CardOpens::Purchase, Requirement::StageReached, keys::isQuatriemeDefiActive,
             "game.shop.bigbosslock"},
    ShopItem{"game.shop.titre5", "game.shop.pieces", "ui/gold", {}, 0, CardOpens::MoreGold},
    ShopItem{"game.shop.titre6", "game.shop.motifs", "plateaux/bois zèbre", {}, 0, CardOpens::BoardList},
    ShopItem{"game.shop.titre7", "game.shop.alerteverte", "shop/alerte", keys::alerteVertePaye, 300},
    ShopItem{"game.shop.titre8", "game.shop.facebook", "shop/rapide", keys::tempsAcceleration, 250},
    ShopItem{"game.shop.titre9", "game.shop.defi4", "shop/defi", keys::defi4Paye, 400},
    ShopItem{"game.shop.titre10", "game.shop.defi5", "shop/defi", keys::defi5Paye, 500},
    ShopItem{"game.shop.titre11", "game.shop.defi6", "shop/defi", keys::defi6Paye, 600},
    ShopItem{"game.shop.titre12", "game.shop.niveausage", "shop/oeil", keys::niveauSage, 500},
};
inline constexpr int kShopPositions = static_cast<int>(kShopItems.size());

// The item of friend play, which the friend screen asks about.
inline constexpr const ShopItem& kFriendPlay = kShopItems[1];

// One page of the board list.
struct ShopBoard {
    std::string_view titleKey;
    std::string_view name; // the picture "plateaux/<name>", and the key that marks it owned
    int price;
    std::string_view couleur; // the colour of the count labels on it: "N" black, "B" white
};

inline constexpr std::array kShopBoards{
    ShopBoard{"game.shop.prov0", keys::plateauTextureFissure, 750, "N"},
    ShopBoard{"game.shop.prov1", keys::plateauBoisLosange, 0, "B"},
    ShopBoard{"game.shop.prov2", keys::plateauBoisZebre, 500, "B"},
    ShopBoard{"game.shop.prov3", keys::plateauBrique, 1500, "N"},
    ShopBoard{"game.shop.prov4", keys::plateauDefault, 0, "N"},
    ShopBoard{"game.shop.prov5", keys::plateauCasses, 1500, "N"},
    ShopBoard{"game.shop.prov6", keys::plateauDesert, 2000, "N"},
    ShopBoard{"game.shop.prov7", keys::plateauFissure, 1500, "N"},
    ShopBoard{"game.shop.prov8", keys::plateauMurFissure, 2000, "N"},
    ShopBoard{"game.shop.prov9", keys::plateauTronc, 2500, "N"},
    ShopBoard{"game.shop.prov10", keys::plateauVieuxMur, 2000, "N"},
    ShopBoard{"game.shop.prov11", keys::plateauEbene, 1500, "B"},
    ShopBoard{"game.shop.prov12", keys::plateauEcotille, 2000, "B"},
};
inline constexpr int kBoardPages = static_cast<int>(kShopBoards.size());

} // namespace semailles::progress
