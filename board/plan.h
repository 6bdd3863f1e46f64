#pragma once

namespace semailles::board {

// Starting layouts and, for story and challenge matches, the opponent; the values are stored and sent.
enum class Plan : int {
    Base = 0,
    P118 = 1,
    P28 = 2,
    Perso = 3,
    General = 4,
    Griot = 5,
    Marchand = 6,
    BigBoss = 7,
    Challenge1 = 8,
    Challenge2 = 9,
    Challenge3 = 10,
    Challenge4 = 11,
    Challenge5 = 12,
    Challenge6 = 13,
};

} // namespace semailles::board
