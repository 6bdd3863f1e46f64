/*
 * Turns a kind of notification and a player's name into a JSON object holding the same message in
 * five languages. noticeContents takes the kind's table from textsOf, puts the name in front of
 * each text and files the result under its language code.
 */
#include "online/notice_texts.h"

#include <array>
#include <string>
#include <utility>

namespace semailles::online {
namespace {

struct Texts {
    // The size is fixed: a kind listed with fewer than five pairs would still compile, leaving
    // null pointers for noticeContents to append.
    std::array<std::pair<const char*, const char*>, 5> byLanguage; // code, the text after the name
};

// The name comes first in every language, followed directly by its text (which brings its own space).
Texts textsOf(NoticeKind kind) {
    switch (kind) {
    case NoticeKind::FriendRequest:
        return {{{{"en", " just add you to his list of players. Add him to be able to play with him."},
                  {"fr", " vient de vous rajouter dans sa liste de joueurs. Rajouter le pour pouvoir jouer avec lui."},
                  {"es", " te ha añadido a su lista de jugadores. Añádelo para poder jugar con él."},
                  {"ja", "があなたをプレイヤーリストに追加しました。追加し返すと一緒に遊べます。"},
                  {"ru", " добавил вас в свой список игроков. Добавьте его, чтобы играть вместе."}}}};
    case NoticeKind::Invitation:
        return {{{{"en", " challenges you in a game. He's waiting for you."},
                  {"fr", " vous défie dans une partie. Il vous attend."},
                  {"es", " te desafía a una partida. Te está esperando."},
                  {"ja", "があなたに対戦を申し込みました。あなたを待っています。"},
                  {"ru", " вызывает вас на партию. Он ждёт вас."}}}};
    case NoticeKind::ZoneAlert:
        return {{{{"en", " is attacking an area you're defending. Be the first to confront him"},
                  {"fr", " attaque une zone que tu défends. Soit le premier à l'affronter"},
                  {"es", " ataca una zona que defiendes. Sé el primero en enfrentarte a él"},
                  {"ja", "があなたの守るゾーンを攻撃しています。最初に迎え撃とう"},
                  {"ru", " атакует зону, которую вы защищаете. Будьте первым, кто примет бой"}}}};
    }
    // Reached only by a value outside the enumerators; the recursion ends after one step because
    // the Invitation case returns.
    return textsOf(NoticeKind::Invitation);
}

} // namespace

nlohmann::ordered_json noticeContents(NoticeKind kind, std::string_view name) {
    nlohmann::ordered_json contents = nlohmann::ordered_json::object();
    // The loop binds to a member of the returned temporary, which keeps the whole table alive
    // until the last pass.
    for (const auto& [code, text] : textsOf(kind).byLanguage) {
        std::string line(name);
        line += text; // appended, not "name + text": GCC 12 at -O3 warns falsely on the latter
        // ordered_json keeps insertion order, so the rows of the table set the order of the
        // output.
        contents[code] = line;
    }
    return contents;
}

} // namespace semailles::online
