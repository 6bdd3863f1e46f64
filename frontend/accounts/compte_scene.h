#pragma once

#include <string>
#include <string_view>

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The account screen "Compte": log in, or create an account with its country picker.
void registerCompteScene(platform::Engine& engine);

// Where the account screen's back button and back key return: the screen that opened it.
struct RetourDuCompte {
    std::string scene;
};
// The key of a country's name in the player's language, from the name the account keeps ("Etats-Unis":
// "game.pays.etatsunis").
std::string nomDuPays(std::string_view pays);
// Opens the account screen from `retour`, to which its back leads.
void ouvrirCompte(platform::Engine& engine, const std::string& retour);

} // namespace semailles::frontend
