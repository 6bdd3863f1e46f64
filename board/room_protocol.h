#pragma once

// How two devices and the room service's referee speak of a match: the networked objects each device
// makes, the calls between them, and the position of each argument. The client (the networked match), the
// referee, the tests and the benchmarks all name them from here.
namespace semailles::board::room {

// The objects each device instantiates in the room: its sixteen holes, its game manager, its card.
inline constexpr const char* kHole = "Trou";
inline constexpr const char* kGameManager = "GameManagerReseau";
inline constexpr const char* kRedCard = "ProfilRouge";
inline constexpr const char* kBlueCard = "ProfilBlue";

// A hole's object is placed once, by its owner, before the match starts:
// (parent, hole name, row, column, x, y, z). The parent names the side.
inline constexpr const char* kPlaceHole = "MajPositionTrou";
inline constexpr int kPlaceHoleParent = 0, kPlaceHoleName = 1, kPlaceHoleRow = 2, kPlaceHoleColumn = 3;
inline constexpr const char* kRedParent = "TrouH";
inline constexpr const char* kBlueParent = "TrouIa";

// A move: called on the touched hole's object, with no argument.
inline constexpr const char* kTouchHole = "majNomTrouTouche";

// On the game manager: who starts, drawn by the second (blue) player: (0 red, 1 blue).
inline constexpr const char* kWhoStarts = "quiCommenceAjouer";
inline constexpr int kWhoStartsWho = 0;
// On the game manager: lay the board.
inline constexpr const char* kLayBoard = "initialiserPionsDansTrou";
// On the game manager: hide the two cards, passed on once.
inline constexpr const char* kHideCards = "cacherPanelAttenteMatching";
// On the game manager, from the second player's device: both want the rematch, go to its scene.
inline constexpr const char* kRematch = "PreparationRestart";

// On a card: its player (name, statistics line, picture); the room service relays it with the proven user
// id as the name and the backend's wins and defeats after them.
inline constexpr const char* kCardInfo = "majInfoProfil";
inline constexpr int kCardInfoName = 0, kCardInfoStats = 1, kCardInfoWins = 3, kCardInfoDefeats = 4;
// On the blue card: write both names on the board's labels (never sent back).
inline constexpr const char* kShowNames = "afficherPseudoSurLabel";

// Watching a running match: a client that is no player asks the room service to follow a match room,
// and receives the match so far, then every move, without ever taking part.
inline constexpr const char* kWatchRoom = "watchRoom";         // client: {name}
inline constexpr const char* kWatching = "watching";           // {room, match, watchers}
inline constexpr const char* kWatchFailed = "watchFailed";     // {reason}
inline constexpr const char* kWatchedMove = "watchedMove";     // {side, row, column, over}
inline constexpr const char* kWatchers = "watchers";           // {count}, to the players and the watchers
inline constexpr const char* kWatchEnded = "watchEnded";       // {reason}: the room is gone
// --- The chat ---
// Not a call on an object but a message of its own ("op": "chat"), which the room service checks and
// relays to the room with the sender's proven name; it keeps none of it. A line is a quick phrase (its
// number; each device shows it in its own player's language) or a short text.
inline constexpr const char* kChatOp = "chat";
// The player property by which a player says it owns the chat; a line goes only between owners.
inline constexpr const char* kOwnsChat = "chat";
inline constexpr int kChatPhrases = 8;
// A text's bound in characters (code points), after control and invisible characters are taken out.
inline constexpr int kChatTextChars = 120;
// The refusal of a line past the rate: the game tells its player to wait.
inline constexpr const char* kChatTooFast = "too many chat lines, wait a little";

} // namespace semailles::board::room
