/*
 * Fills the statistics labels when a match ends, and sends the same figures to the leaderboards
 * and quest checks. StatistiquesDuMatch passes the end-of-match call to the StatFinPartie
 * components it finds, whose calculstat reads the match configuration, stored settings and saved
 * profile. Labels first hold dashes from start, then local figures. The best player's record, and
 * the online record where it applies, come from backend requests whose answers arrive later and
 * write over the label. Those callbacks first check a shared token to see that the component still
 * exists.
 */
#include "match/stats/stat_fin_partie.h"

#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "match/kinds/challenges.h"
#include "match/rewards/efficiency_record.h"
#include "match/rewards/quest_checks.h"
#include "match/seams/online_match.h"
#include "match/seams/text_lookup.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/master_record.h"
#include "progress/settings_keys.h"

#include <array>
#include <charconv>

namespace semailles::match {

namespace keys = progress::keys;
using board::Plan;

namespace {

// How each challenge's computer plays, challenges 1 to 6: very easy, easy, the depth-5 search, the give-away
// (which avoids captures), the depth-5 search twice more.
constexpr std::array<int, 6> kNiveauDuChallenge{1, 3, 5, 1, 5, 5};

// Gives a localization key, not the text, so the caller passes it through t(). Levels 2 and 3
// share one key, and whatever lies outside 1 to 4 reads as hard.
std::string levelName(int niveau) {
    if (niveau == 1) return "game.veryeasy";
    if (niveau == 2 || niveau == 3) return "game.easy";
    if (niveau == 4) return "game.normale";
    return "game.hard";
}

// A float as its shortest text that reads back the same: 50, 66.66667, 12.5.
std::string decimal(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// A null slot is skipped, so a component whose panel was not built can still compute and post.
void write(platform::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace

std::string StatFinPartie::t(std::string_view key) const {
    return engine().state<MatchTexts>().get(key);
}

void StatFinPartie::start() {
    engine().games().activate();
    write(textMoreInfo, t("game.textmoreinfostat"));
    // What the panel reads until the match ends.
    write(textNiveauIa, t("game.cpulevel") + " : -");
    write(textVictoires, t("game.victoires") + "/" + t("game.defeats") + " : -");
    write(textEfficacite, t("game.efficacite") + " : -");
    write(textScore, t("game.scorefinpartie") + " : -");
    write(textMeilleurJoueur, t("game.meilleurjoueur") + " : -");
    if (popUpMoreInfo) popUpMoreInfo->setActive(false);
    // Flag and pop-up are reset together because a click flips the flag and then copies it to the
    // object. If they differed, the first click would seem to do nothing.
    popUpOuverte_ = false;
}

void StatFinPartie::gestionClickBtnMoreInfo() {
    popUpOuverte_ = !popUpOuverte_;
    if (popUpMoreInfo) popUpMoreInfo->setActive(popUpOuverte_);
}

// With no leaderboards wired the score is dropped, so callers post without checking for the hook.
void StatFinPartie::poster(Classement classement, long long score) {
    if (auto boards = state<MatchHooks>().leaderboards) boards->posterScore(classement, score);
}

// The counters and scores must already be in the settings, as this reads them and does not compute
// the match result. The common figures are written first, and an online match then rewrites some
// of them for the side this device plays.
void StatFinPartie::calculstat() {
    auto& e = engine();
    auto& settings = e.settings();
    const auto& config = state<MatchConfig>();
    niveauOrdinateur();
    victoiresEtDefaites();
    meilleurJoueur();

    if (!config.match.showsEfficiency())
        write(textEfficacite, t("game.efficacite") + " : - ");
    else
        efficacite(efficaciteH(e));

    if (settings.hasKey(keys::nbPionPionPris)) {
        // The tests are strict: 21 seeds meet the first condition only, 22 meet both, and the
        // leaderboard is posted from 61.
        const int pris = settings.getInt(keys::nbPionPionPris);
        validerSiTenue(e, 21, pris > 20, 22);
        validerSiTenue(e, 24, pris > 21, 25);
        if (pris > 60) poster(Classement::Pions, pris);
    }
    // Games played are wins plus losses, so 12 and 8 post 20. The cast comes before the addition
    // so that the sum is made in the wider type and cannot overflow int.
    if (settings.hasKey(keys::nombreVictoire))
        poster(Classement::Parties, static_cast<long long>(settings.getInt(keys::nombreVictoire)) +
                                        settings.getInt(keys::nombreDefaite));
    score(keys::scoreRougePartie, true);

    if (!config.isOnline()) return;
    if (state<OnlineState>().isRouge) {
        score(keys::scoreRougePartie, true);
        efficacite(efficaciteH(e));
    } else {
        // On the blue device the score and efficiency texts written above from the red side are
        // replaced by the blue side's.
        score(keys::scoreBleuPartieJoueur2, false);
        efficacite(efficaciteBot(e));
        poster(Classement::ScoreTotal, settings.getInt(keys::scoreTotalR));
    }
}

// The order of the tests decides what is shown: story and master matches return early with a name
// and no number, and the rest start from the stored level, which a map or challenge match
// replaces. Challenge number 3 reads index 2 of the table, level 5, shown as "5" with the hard
// label; the number must be 1 to 6 to stay inside the table.
void StatFinPartie::niveauOrdinateur() {
    const auto& config = state<MatchConfig>();
    auto& settings = engine().settings();
    if (config.isModeAventure()) {
        write(textNiveauIa, t("game.cpulevel") + " : (" +
                                t(config.match.boss == Plan::General ? "game.normale" : "game.hard") + ")");
        return;
    }
    if (config.match.kind == MatchSpec::Kind::Master) {
        write(textNiveauIa, t("game.cpulevel") + " : " + t("game.maitre"));
        return;
    }
    int niveau = settings.hasKey(keys::niveauIa) ? settings.getInt(keys::niveauIa) : 0;
    if (config.isModeMap()) niveau = config.match.level;
    // A challenge's computer is the challenge's own, not the classic level the record follows.
    if (config.isModeChallenge()) niveau = kNiveauDuChallenge[challenge(config.match.challenge).numero - 1];
    write(textNiveauIa,
          t("game.cpulevel") + " : " + std::to_string(niveau) + " (" + t(levelName(niveau)) + ")");
}

// Takes the record from the first source that applies: the master record, the saved profile, then
// the counters in the settings. With none of them the dash from start stays.
void StatFinPartie::victoiresEtDefaites() {
    auto& e = engine();
    auto& settings = e.settings();
    const std::string titre = t("game.victoires") + "/" + t("game.defeats") + " : ";
    // Master's record is its own; the classic one is not what this match changed.
    if (state<MatchConfig>().match.kind == MatchSpec::Kind::Master) {
        const progress::MasterRecord master(settings);
        write(textVictoires, titre + std::to_string(master.wins()) + "/" + std::to_string(master.losses()));
        return;
    }
    progress::UtilsSauvegarde sauvegarde(e.files(), e.log(), e.clock());
    std::optional<online::Joueur> profil;
    if (sauvegarde.profilExiste())
        profil = sauvegarde.ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil);
    if (profil) {
        write(textVictoires,
              titre + std::to_string(profil->victoire) + "/" + std::to_string(profil->defaite));
        poster(Classement::Victoires, settings.getInt(keys::nombreVictoire));
        // The profile's figures are already on screen, so the line is filled while the request
        // runs and keeps them if it fails.
        poster(Classement::Defaites, profil->defaite);
        // A match against another device is booked by its room, on the backend: read it back from there.
        if (state<MatchConfig>().isOnline()) bilanDuServeur(profil->pseudo, progress::jetonDuProfil(sauvegarde));
    } else if (settings.hasKey(keys::nombreVictoire)) {
        const int victoires = settings.getInt(keys::nombreVictoire);
        const int defaites = settings.getInt(keys::nombreDefaite);
        write(textVictoires, titre + std::to_string(victoires) + "/" + std::to_string(defaites));
        poster(Classement::Victoires, victoires);
        poster(Classement::Defaites, defaites);
    }
}

// An empty token sends no request. The callback holds only a weak reference to vivant_, which
// expires with the component, so that test must come before any use of a member.
void StatFinPartie::bilanDuServeur(const std::string& pseudo, const std::string& jeton) {
    if (jeton.empty()) return;
    std::weak_ptr<bool> vivant = vivant_;
    online::BackendClient(engine().http(), engine().state<online::UrlJoueur>().valeur)
        .lirepseudoParJeton(pseudo, jeton, [this, vivant](online::Answer<online::PlayerRecord> answer) {
            if (vivant.expired() || !answer.ok()) return;
            // Offline and online counts are added in 64 bits: 30 wins and 4 online wins show as
            // 34.
            const std::int64_t victoires = std::int64_t{answer->victoire} + answer->victoireEnLigne;
            const std::int64_t defaites = std::int64_t{answer->defaite} + answer->defaiteEnLigne;
            write(textVictoires, t("game.victoires") + "/" + t("game.defeats") + " : " + std::to_string(victoires) +
                                     "/" + std::to_string(defaites));
        });
}

void StatFinPartie::meilleurJoueur() {
    auto& settings = engine().settings();
    // If either key is missing both are set to 0, so the fallback below has a complete pair to
    // read. A first run without a connection then shows 0/0.
    if (!settings.hasKey(keys::meilleurJoueurStatVicoire) ||
        !settings.hasKey(keys::meilleurJoueurStatDefaite)) {
        settings.setInt(keys::meilleurJoueurStatVicoire, 0);
        settings.setInt(keys::meilleurJoueurStatDefaite, 0);
    }
    std::weak_ptr<bool> vivant = vivant_;
    online::BackendClient(engine().http(), engine().state<online::UrlJoueur>().valeur)
        .meilleurjoueurstat([this, vivant](online::Answer<online::BestPlayer> answer) {
            if (vivant.expired()) return;
            // Fetched again because the outer reference is a local of a method that may have
            // returned by the time the answer comes.
            auto& settings = engine().settings();
            if (answer.ok()) {
                settings.setInt(keys::meilleurJoueurStatVicoire, answer->victoire);
                settings.setInt(keys::meilleurJoueurStatDefaite, answer->defaite);
                afficherMeilleurJoueur(answer->victoire, answer->defaite);
            } else if (answer.error() == online::AnswerError::Transport) {
                // Only a transport failure shows the last stored pair. Another kind of error
                // leaves the label as it was.
                afficherMeilleurJoueur(settings.getInt(keys::meilleurJoueurStatVicoire),
                                       settings.getInt(keys::meilleurJoueurStatDefaite));
            }
        });
}

void StatFinPartie::afficherMeilleurJoueur(int victoires, int defaites) {
    write(textMeilleurJoueur,
          t("game.meilleurjoueur") + " : " + std::to_string(victoires) + "/" + std::to_string(defaites));
}

void StatFinPartie::efficacite(float valeur) {
    write(textEfficacite, t("game.efficacite") + " : " + decimal(valeur) + "%");
}

// The key selects whose match score is read, while the best score beside it comes from one fixed
// key: 320 against a best of 450 shows "320/450". The quest condition includes 300 itself. The
// match score is posted on each call, the running total only when posterTotal is set.
void StatFinPartie::score(std::string_view cleScore, bool posterTotal) {
    auto& e = engine();
    auto& settings = e.settings();
    const int score = settings.getInt(cleScore);
    validerSiTenue(e, 22, score >= 300, 23);
    write(textScore, t("game.scorefinpartie") + " : " + std::to_string(score) + "/" +
                         std::to_string(settings.getInt(keys::meilleurScoreR)));
    poster(Classement::ScorePartie, score);
    if (posterTotal) poster(Classement::ScoreTotal, settings.getInt(keys::scoreTotalR));
}

// If the engine finds no such component, the loop does nothing.
void StatistiquesDuMatch::calculerStatistiques() {
    for (StatFinPartie* stats : engine_.findComponents<StatFinPartie>(true))
        stats->calculstat();
}

} // namespace semailles::match
