// What the chat offers a player, and how a line shows whatever the room sent.
#include "frontend/chat/chat_log.h"
#include "frontend/chat/chat_rules.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

TEST(ChatRules, OnlyABuyerSeesTheChatAndOnlyTwoOwnersWrite) {
    struct Case {
        bool inRoom;
        bool mine;
        // Three states: empty while there is no opponent to ask about, false for an opponent
        // without the chat, true for one who owns it.
        std::optional<bool> theirs;
        ChatAccess access;
        const char* refusal; // null: may write
    };
    for (const Case& c : {Case{false, true, std::nullopt, ChatAccess::NoRoom, "no online match"},
                          Case{true, false, true, ChatAccess::Hidden, "the chat is not yours"},
                          Case{true, false, std::nullopt, ChatAccess::Hidden, "the chat is not yours"},
                          Case{true, true, std::nullopt, ChatAccess::Waiting, "no opponent yet"},
                          Case{true, true, false, ChatAccess::OpponentHasNone, "the opponent has no chat"},
                          Case{true, true, true, ChatAccess::Open, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.inRoom << c.mine << " " << c.theirs.value_or(-1));
        EXPECT_EQ(chatAccess(c.inRoom, c.mine, c.theirs), c.access);
        // Compares by the order in which ChatAccess declares its values, so moving or inserting
        // one changes what is expected here.
        EXPECT_EQ(shows(c.access), c.access >= ChatAccess::Waiting);
        const auto refused = refusalOf(c.access);
        if (c.refusal)
            EXPECT_STREQ(refused->reason, c.refusal);
        else
            EXPECT_FALSE(refused);
    }
    EXPECT_STREQ(roomRefusal(board::room::kChatTooFast).key, "game.chat.tropvite");
    EXPECT_STREQ(roomRefusal("every player must own the chat").key, "game.chat.refuse");
}

// Plays the language lookup: one phrase key has a translation and any other key comes back
// unchanged. A line with phrase 2 thus shows "Bien joué !", while phrase -1 shows the typed text.
std::string french(std::string_view key) {
    return key == "game.chat.phrase2" ? "Bien joué !" : std::string(key);
}

TEST(ChatLog, ALineShowsInTheReadersLanguageAndNeverAsTheRoomMightHaveSentIt) {
    struct Case {
        platform::ChatLine line;
        std::string shown;
    };
    // The cut is tested only as long as kChatTextChars stays below these 200 characters.
    const std::string longText(200, 'a');
    // The third text holds a right-to-left override and a control character, and both must vanish.
    // Its literal is split before the b because b is a hex digit and would otherwise become part
    // of the \x07 escape.
    for (const Case& c : {
             Case{{1, "kofi", 2, ""}, "kofi: Bien joué !"},
             Case{{1, "kofi", -1, "salut"}, "kofi: salut"},
             // A room that did not clean: the text is cleaned and bounded here as well.
             Case{{1, "kofi", -1, "a\u202e\x07" "b"}, "kofi: ab"},
             Case{{1, "kofi", -1, longText}, std::string("kofi: ").append(longText.substr(0, board::room::kChatTextChars))},
             // Marks the labels would draw as bold show as written.
             Case{{1, "ko<b>fi", -1, "<b>gras</b> <i>"}, "ko\u2039b>fi: \u2039b>gras\u2039/b> <i>"},
             // A phrase number past the table shows its text, which is empty.
             Case{{1, "kofi", 99, ""}, "kofi: "},
         }) {
        EXPECT_EQ(chatLineText(c.line, french), c.shown);
    }
}

TEST(ChatLog, KeepsTheLastLinesAndNoneFromAMutedPlayer) {
    ChatLog log;
    // Players 1 and 2 take turns, with texts "0" to "9". The oldest lines drop out first: a front
    // line of "4" means that "4" to "9" remain, six in all.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(log.add({1 + i % 2, "p", -1, std::to_string(i)}));
    ASSERT_EQ(log.lines().size(), ChatLog::kShown);
    EXPECT_EQ(log.lines().front().text, "4");
    log.setMuted(2, true);
    // add() answers false for a line it does not keep, so the muted player's text never enters the
    // log.
    EXPECT_FALSE(log.add({2, "p", -1, "hidden"}));
    EXPECT_TRUE(log.add({1, "p", -1, "heard"}));
    EXPECT_EQ(log.lines().back().text, "heard");
    // Muting is not final: the same player's next line is accepted again.
    log.setMuted(2, false);
    EXPECT_TRUE(log.add({2, "p", -1, "again"}));
}

} // namespace
} // namespace semailles::frontend
