// The account screen on virtual time, against scripted backend answers.
#include "frontend/accounts/compte_scene.h"
#include "frontend/accounts/gestion_joueur.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/menus/scene_names.h"
#include "match/config/match_config.h"
#include "online/joueur.h"
#include "platform/engine/ui/input_field.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "progress/files/save_cipher.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;

// A credential of 66 characters, "j-" and 64 letters. It shares nothing with the passwords typed
// in the tests, so a comparison shows at once which of the two was stored or sent.
const std::string kJeton = "j-" + std::string(64, 'c');
// What the backend answers to a good login: a JSON array with one player object, here with a new
// credential in "jeton". It copies kJeton while the program starts, so it must stay below it:
// globals of one source file are initialized in the order they are written.
const std::string kRecord =
    R"([{"pseudo":"Awa","adressemail":"awa@exemple.fr","victoire":4,"defaite":1,"amis":"Kofi",)"
    R"("score":300,"meilleurscore":90,"idonesignal":"","jeton":")" +
    kJeton + R"("}])";

// Drives the real account screen from the outside: a test fills fields and presses buttons by
// object name, reads the request the screen posted, scripts the answer, and then looks at the
// labels, the profile file and the screen that comes next. Time passes just when the test runs
// frames or advances the clock, so waits are exact.
class Compte : public ::testing::Test {
  protected:
    // Must stay above driver. Building driver calls options(), which sets this pointer; declared
    // below, its own nullptr initializer would run afterwards and wipe it.
    platform::ScriptedHttpClient* http = nullptr;
    platform::HeadlessDriver driver{options()};

    platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        auto scripted = std::make_unique<platform::ScriptedHttpClient>();
        // The plain pointer is taken before the move, since ownership then goes to the driver. It
        // serves to script answers and read posts, and must not be deleted here.
        http = scripted.get();
        o.http = std::move(scripted);
        return o;
    }

    void SetUp() override {
        auto& engine = driver.engine();
        // The real language files are read, with the device fixed to English, so the expected
        // messages below are the shipped texts and do not depend on the machine that runs the
        // tests.
        engine.provide<LangResources>().readFile = langFolderReader(SEMAILLES_LANG_DIR);
        engine.provide<LangResources>().deviceLanguage = [] { return std::string("English"); };
        registerCompteScene(engine);
        // The screens that can follow are registered with one object each, named "Ecran" plus the
        // scene name. Finding "EcranInstruction", for example, proves which way the flow went
        // without building that screen.
        for (const char* next : {kSceneInstruction, kSceneListeAmis, kSceneNiveau})
            engine.registry().add(
                next, [next](platform::Scene& scene) { scene.createObject(std::string("Ecran") + next); });
    }

    void open() { ASSERT_TRUE(driver.loadScene(kSceneCompte)); }
    // The press gives the field the focus that type() needs. A failed ASSERT leaves this helper
    // but not the test that called it, so the field's name is printed to show where things first
    // went wrong.
    void saisir(const char* field, const std::string& text) {
        ASSERT_EQ(driver.press(field), platform::PressResult::Pressed) << field;
        driver.type(text);
    }
    // Puts a profile on the device as an earlier session would have. Call it before open(),
    // because the screen fills its placeholders from it. The mdp field holds either a credential
    // or an old plain password; the login tests use both.
    void ecrireProfil(const std::string& pseudo, const std::string& mdp) {
        online::Joueur j;
        j.pseudo = pseudo;
        j.mdp = mdp;
        progress::UtilsSauvegarde(driver.files(), driver.log(), driver.clock()).ecrireJoueur(j);
    }
    // Reads the profile back from the driver's files, not from the screen's memory, so it shows
    // what a restart would find. It is empty when no profile was written.
    std::optional<online::Joueur> profil() {
        return progress::UtilsSauvegarde(driver.files(), driver.log(), driver.clock())
            .ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil);
    }
    // The two frames let the screen take in the answer and act on it before the test looks. Where
    // the message would be gone by then, use answerNoFrame() with seen().
    void answer(const std::string& body) {
        http->answerBody(body);
        driver.frames(2);
    }
    bool shown(const char* name) { return driver.find(name) != nullptr; }
    // The first text the label shows within a few frames: a flow that goes on to another screen
    // shows its message only until that screen is loaded.
    std::string seen(const char* name) {
        // Looks before it steps, so a text that is already there costs no frame. After ten frames
        // without one, the empty result makes the caller's comparison fail instead of hanging.
        for (int i = 0; i < 10; ++i) {
            if (std::string t = driver.text(name); !t.empty()) return t;
            driver.frames(1);
        }
        return {};
    }
    // Leaves the frames to seen(): the two that answer() runs could already load the next screen
    // and take the message away.
    void answerNoFrame(const std::string& body) { http->answerBody(body); }
    // The empty string stands for no post at all, since back() on an empty list is undefined.
    std::string lastPost() { return http->posts().empty() ? std::string() : http->posts().back().body; }
};

TEST_F(Compte, ALoginKeepsTheCredentialNotThePasswordAndGoesOnAfterTheRandomWait) {
    open();
    saisir("TextPseudo", "Awa");
    saisir("TextPassword", "mdp_1");
    // Scripts the random wait that follows a login to 7 seconds. It is queued before the press so
    // that it is there when the flow draws it.
    driver.random().queueInt(7);
    ASSERT_EQ(driver.press("ButtonConnect"), platform::PressResult::Pressed);
    EXPECT_EQ(lastPost(), "methode=lirepseudo&pseudo=Awa&mdp=mdp_1");
    answer(kRecord);

    EXPECT_EQ(driver.text("TextResultat"), "Signed in! Welcome back.");
    // While the wait runs, the way to a new account and the way back are gone and the connect
    // button is dead, so the player cannot start a second flow beside this one.
    EXPECT_FALSE(shown("ButtonNewCompte"));
    EXPECT_FALSE(driver.interactable("ButtonConnect"));
    EXPECT_FALSE(shown("BoutonRetour"));
    EXPECT_TRUE(shown("Chargement"));
    auto j = profil();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->pseudo, "Awa");
    EXPECT_EQ(j->mdp, kJeton);
    EXPECT_EQ(j->adressemail, "awa@exemple.fr");
    EXPECT_EQ(j->listeAmi, "Kofi");
    EXPECT_EQ(driver.files().read("infoprofil.json")->find("mdp_1"), std::string::npos);

    // The wait is 7 s: at 6.9 s the form is still there, and 0.2 s more takes the clock to 7.1 s,
    // past the end.
    driver.advance(6.9);
    EXPECT_TRUE(shown("TextPseudo"));
    driver.advance(0.2);
    EXPECT_TRUE(driver.advanceUntil([&] { return shown("EcranInstruction"); }, 5));
}

TEST_F(Compte, APrefilledLoginWithEmptyInputsSendsTheProfilesCredential) {
    ecrireProfil("Awa", kJeton);
    // With this key stored the login ends on the friend list; in the test above, without it, it
    // ends on the instructions screen.
    driver.settings().setString(keys::isIgotIt, "true");
    open();
    auto* pseudo = driver.find("TextPseudo")->getComponent<platform::InputField>();
    // The stored name is offered as a placeholder, not as text, so the input itself stays empty
    // and the login has to fall back on the profile. The credential must not appear in the
    // password field's placeholder either.
    EXPECT_EQ(pseudo->placeholder, "Awa");
    EXPECT_EQ(driver.find("TextPassword")->getComponent<platform::InputField>()->placeholder.find(kJeton),
              std::string::npos);
    driver.random().queueInt(0);
    driver.press("ButtonConnect");
    // The stored value decides the form of the request: a credential goes out as jeton beside an
    // empty mdp, while the plain password of the next test goes out as mdp with no jeton.
    EXPECT_EQ(lastPost(), "methode=lirepseudo&pseudo=Awa&mdp=&jeton=" + kJeton);
    answer(R"([{"pseudo":"Awa","adressemail":"awa@exemple.fr","victoire":4,"defaite":1,"amis":"",)"
           R"("score":300,"meilleurscore":90}])");
    EXPECT_EQ(profil()->mdp, kJeton); // no new credential: the one it has stays
    EXPECT_TRUE(driver.advanceUntil([&] { return shown("EcranListeAmis"); }, 5));
}

// The answer to the old password carries a credential, which replaces the password in the profile.
// The next login from this profile would therefore take the jeton form of the test above.
TEST_F(Compte, AProfileFromBeforeCredentialsLogsInWithItsPasswordOnce) {
    ecrireProfil("Awa", "ancien_mdp");
    open();
    driver.random().queueInt(0);
    driver.press("ButtonConnect");
    EXPECT_EQ(lastPost(), "methode=lirepseudo&pseudo=Awa&mdp=ancien_mdp");
    answer(kRecord);
    EXPECT_EQ(profil()->mdp, kJeton);
}

// One screen goes through five failures in a row without being reloaded. After each refused
// request the connect button must work again and the typed values must still be there, since
// nothing is typed twice.
TEST_F(Compte, LoginFailuresAreShownAndStoreNothing) {
    open();
    // Nothing is typed and no profile exists to fall back on, so the screen answers by itself and
    // posts nothing.
    driver.press("ButtonConnect");
    EXPECT_EQ(driver.text("TextResultat"), "Please enter your player name and password.");
    EXPECT_TRUE(http->posts().empty());

    saisir("TextPseudo", "Awa");
    saisir("TextPassword", "faux");
    driver.press("ButtonConnect");
    answer("False");
    EXPECT_EQ(driver.text("TextResultat"), "Wrong player name or password.");
    driver.press("ButtonConnect");
    // The record has the right shape but "victoire" is a word where a number belongs. It must
    // count as a failed login as a whole, not be stored in part.
    answer(R"([{"pseudo":"Awa","victoire":"quatre","defaite":1,"score":0,"meilleurscore":0}])");
    EXPECT_EQ(driver.text("TextResultat"), "Wrong player name or password.");
    driver.press("ButtonConnect");
    http->answerTransportFailure();
    driver.frames(2);
    EXPECT_EQ(driver.text("TextResultat"), "Connection error. Check your internet connection and try again.");
    // The backend's login limits: the wait it asks for, not a connection error.
    driver.press("ButtonConnect");
    http->answerBody("too many attempts, try again in 16 s\n", 429);
    driver.frames(2);
    EXPECT_EQ(driver.text("TextResultat"), "Too many attempts. Try again in 16 s.");
    EXPECT_FALSE(profil());
    EXPECT_TRUE(shown("ButtonNewCompte"));
}

// Adds the filled creation form to the account fixture. The defaults of remplir() are valid, so a
// test that passes one bad value knows that this value is the reason for a refusal.
class Creation : public Compte {
  protected:
    void remplir(const std::string& email = "awa@exemple.fr", const std::string& mdp = "mdp_1") {
        open();
        driver.press("ButtonNewCompte");
        saisir("PseudoNewAccountText", "Awa");
        saisir("PasswordText", mdp);
        saisir("EmailText", email);
        // The country is picked, not typed: the first press opens the list, the second chooses the
        // entry by its name.
        driver.press("ButtonPays");
        driver.press("Senegal");
    }
};

TEST_F(Creation, ACreationChecksTheNameThenKeepsTheCredential) {
    remplir();
    EXPECT_EQ(driver.text("TextConuntry"), "Senegal");
    EXPECT_FALSE(shown("PanelPays"));
    driver.press("ButtonSubmit");
    // Submitting first asks just whether the name exists. The e-mail, password and country go out
    // after the name has proved free.
    EXPECT_EQ(lastPost(), "methode=ispseudoexiste&pseudo=Awa");
    answer("False");
    // "False" means that the name does not exist yet, so the creation follows by itself. The "@"
    // is sent as %40 because the body is form-encoded.
    EXPECT_EQ(lastPost(), "methode=creer&pseudo=Awa&email=awa%40exemple.fr&mdp=mdp_1&nompays=Senegal");
    // The first line of the answer is the verdict and the second the new credential. Name and
    // e-mail are not in it, so the profile checked below takes them from the form.
    answerNoFrame("True\n" + kJeton);
    EXPECT_EQ(seen("TextResultatCreation"), "Your account has been created!");
    auto j = profil();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->pseudo, "Awa");
    EXPECT_EQ(j->mdp, kJeton);
    EXPECT_EQ(j->adressemail, "awa@exemple.fr");
    EXPECT_EQ(j->listeAmi, "");
    EXPECT_TRUE(driver.advanceUntil([&] { return shown("EcranInstruction"); }, 1)); // no random wait
}

// Here "True" to the name check means taken: the count of one post shows that no creation was sent
// after it.
TEST_F(Creation, ATakenNameIsSaidSo) {
    remplir();
    driver.press("ButtonSubmit");
    answer("True");
    EXPECT_TRUE(shown("PseudoDejaPris"));
    EXPECT_FALSE(shown("Titre"));
    EXPECT_FALSE(shown("InfoTitre"));
    EXPECT_EQ(http->posts().size(), 1u);
}

TEST_F(Creation, InvalidInputSendsNothing) {
    // One bad value per round: an address whose domain has no dot, then a password with a hyphen,
    // where the underscore of "mdp_1" is accepted.
    for (auto [email, mdp] : {std::pair{"awa@exemple", "mdp_1"}, std::pair{"awa@exemple.fr", "mdp-1"}}) {
        remplir(email, mdp);
        driver.press("ButtonSubmit");
        EXPECT_TRUE(http->posts().empty()) << email << " " << mdp;
        EXPECT_EQ(driver.text("TextResultatCreation"), "");
    }
    driver.engine().state<GestionJoueurEtat>() = {}; // the chosen country stays for the whole run
    // The form is filled by hand because remplir() would choose a country. With the rest valid,
    // the missing country is the one reason left to send nothing.
    open();
    driver.press("ButtonNewCompte");
    saisir("PseudoNewAccountText", "Awa");
    saisir("PasswordText", "mdp_1");
    saisir("EmailText", "awa@exemple.fr");
    driver.press("ButtonSubmit"); // no country chosen
    EXPECT_TRUE(http->posts().empty());
}

// Three rounds, each on a freshly loaded form. A check that gets no answer takes the submit and
// back buttons away; a refused or limited creation leaves the submit button for another try.
TEST_F(Creation, FailuresOfTheCheckOrTheCreation) {
    remplir();
    driver.press("ButtonSubmit");
    http->answerTransportFailure();
    driver.frames(2);
    EXPECT_EQ(driver.text("TextResultatCreation"),
              "Connection error. Check your internet connection and try again.");
    EXPECT_FALSE(shown("ButtonSubmit"));
    EXPECT_FALSE(shown("BackToLogin"));

    remplir();
    driver.press("ButtonSubmit");
    // The same word has two meanings here: the first "False" says the name is free, the second
    // that the account was not made.
    answer("False");
    answer("False"); // refused by the backend
    EXPECT_EQ(driver.text("TextResultatCreation"),
              "Connection error. Check your internet connection and try again.");
    EXPECT_TRUE(shown("ButtonSubmit"));

    // The backend's login limits: the wait, and the form stays for a later try.
    remplir();
    driver.press("ButtonSubmit");
    answer("False");
    http->answerBody("too many attempts, try again in 900 s\n", 429);
    driver.frames(2);
    EXPECT_EQ(driver.text("TextResultatCreation"), "Too many attempts. Try again in 900 s.");
    EXPECT_TRUE(shown("ButtonSubmit"));
    EXPECT_FALSE(profil());
}

// The account is made, but the driver options of this fixture set no room service, so going on to
// an online match must end in a message rather than in an endless loading indicator.
TEST_F(Creation, WithTheRandomOpponentChosenAndNoRoomServiceTheServerIsUnavailable) {
    driver.engine().state<match::MatchConfig>().match = match::MatchSpec::onlineRandom();
    remplir();
    driver.press("ButtonSubmit");
    answer("False");
    answer("True\n" + kJeton);
    driver.frames(2);
    EXPECT_EQ(driver.text("TextResultatCreation"), "The server is unavailable. Please try again later.");
    EXPECT_FALSE(shown("BoutonRetour"));
    EXPECT_FALSE(shown("Chargement"));
}

// With the random-opponent option the account screen goes on as the mode menu does: a random room of the
// chosen layout and variant, made when none waits, then the match scene; a second player finds it.
class CompteEnLigne : public ::testing::Test {
  protected:
    // Shared by both devices so that they can meet. Declared first, it is built before them and
    // destroyed after them, as their clients come from it.
    platform::InProcessRoomService service;
    // One player's device, with its own driver, files and scripted backend. Its match
    // configuration is what the mode menu would have left: random opponent, layout P28, variant
    // Avion.
    struct Appareil {
        explicit Appareil(platform::InProcessRoomService& service) : driver(options(service)) {
            auto& engine = driver.engine();
            engine.provide<LangResources>().readFile = langFolderReader(SEMAILLES_LANG_DIR);
            engine.provide<LangResources>().deviceLanguage = [] { return std::string("English"); };
            registerCompteScene(engine);
            engine.registry().add(kSceneJeu, [](platform::Scene& scene) { scene.createObject("EcranJeu"); });
            auto& config = engine.state<match::MatchConfig>();
            config.match = match::MatchSpec::onlineRandom();
            config.planChoisi = board::Plan::P28;
            config.modeChoisi = board::Mode::Avion;
        }
        platform::HeadlessOptions options(platform::InProcessRoomService& service) {
            platform::HeadlessOptions o;
            auto scripted = std::make_unique<platform::ScriptedHttpClient>();
            http = scripted.get();
            o.http = std::move(scripted);
            o.rooms = service.client();
            return o;
        }
        // Logs in; the random wait after a login is scripted to none.
        void seConnecter(const std::string& pseudo) {
            ASSERT_TRUE(driver.loadScene(kSceneCompte));
            driver.random().queueInt(0);
            // The second pair spells out std::string because both elements of the braced list must
            // have the same type for the loop to compile.
            for (auto [field, text] :
                 {std::pair{"TextPseudo", pseudo}, std::pair{"TextPassword", std::string("mdp")}}) {
                ASSERT_EQ(driver.press(field), platform::PressResult::Pressed);
                driver.type(text);
            }
            // The answer is scripted before the press, so the login needs no further step from the
            // test and runs on into matchmaking within the five seconds allowed below.
            http->answerBody(R"([{"pseudo":")" + pseudo +
                             R"(","adressemail":"","victoire":0,"defaite":0,"score":0,)"
                             R"("meilleurscore":0,"jeton":")" +
                             kJeton + R"("}])");
            ASSERT_EQ(driver.press("ButtonConnect"), platform::PressResult::Pressed);
            ASSERT_TRUE(
                driver.advanceUntil([&] { return driver.engine().activeScene().name() == kSceneJeu; }, 5))
                << pseudo;
        }
        // Above driver for the same reason as in Compte: options() sets it while driver is being
        // built.
        platform::ScriptedHttpClient* http = nullptr;
        platform::HeadlessDriver driver;
    };
    Appareil awa{service}, kofi{service};
};

// Awa finds no waiting room and makes one, marked random by "r" and with 2 in "p" for P28. Kofi
// has the same choices, so he must land in the room of the same name.
TEST_F(CompteEnLigne, ALoginGoesOnIntoRandomMatchmaking) {
    ASSERT_NO_FATAL_FAILURE(awa.seConnecter("Awa"));
    const platform::CurrentRoom* salle = awa.driver.engine().rooms().room();
    ASSERT_NE(salle, nullptr);
    EXPECT_EQ(salle->properties.at("r"), platform::RoomValue(true));
    EXPECT_EQ(salle->properties.at("p"), platform::RoomValue(std::int64_t{2}));
    ASSERT_NO_FATAL_FAILURE(kofi.seConnecter("Kofi"));
    EXPECT_EQ(kofi.driver.engine().rooms().room()->name, salle->name);
}

} // namespace
} // namespace semailles::frontend
