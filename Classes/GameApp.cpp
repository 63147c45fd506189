/*
 * Registers the named development scenes, then takes the application object from launch through
 * background, return and end. createApplication fills the engine's scene table before the GameApp
 * exists. applicationDidFinishLaunching sets up the view, the search paths and the picture loader
 * before it makes its first layer, records the login, and then runs either a recorded match or the
 * logo. The game's state lives in singletons shared by the scenes, the launch code and the
 * destructor, so a scene started by name must first set the values it relies on.
 */
#include "GameApp.h"

#include <cstdio>
#include <tuple>

#include "AdsManager.h"
#include "ChallengeData.h"
#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "Constants.h"
#include "MatchResult.h"
#include "MySdkTool.h"
#include "ReplayFile.h"
#include "SaveCheck.h"
#include "ShopData.h"
#include "ShopSys.h"
#include "Singletons.h"
#include "SkinManager.h"
#include "SoundManager.h"
#include "TournamentManager.h"
#include "TournamentSaveData.h"
#include "UserFileData.h"
#include "View/ChooseChallenge.h"
#include "View/Coins.h"
#include "View/GameEndScene.h"
#include "View/GameScene.h"
#include "View/GameSetLayer.h"
#include "View/GameStartLayer.h"
#include "View/GoldMove.h"
#include "View/LogoScene.h"
#include "View/Mall.h"
#include "View/TournamentTeam.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace {
// Development start scenes for --scene.
void registerDevScenes() {
    // The mode goes to ShopSys as well as to the scene, and before the scene is made, so both hold
    // the same value while it is being built.
    eng::registerDevScene("match-1p", "a one-player match against the computer", [] {
        ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
        return GameScene::CreateScene(GAME_MODE_ONE_PLAYER);
    });
    eng::registerDevScene("tournaments", "the tournament tier list", [] {
        eng::Scene* scene = eng::Scene::create();
        // A layer that could not be made leaves an empty scene instead of adding null; the other
        // guarded scenes here do the same.
        if (eng::Layer* list = TournamentManager::createChooseTournament()) scene->addChild(list, 1000, 1000);
        return scene;
    });
    // Entering this scene replaces the saved tournament, whereas "bracket" resumes it. The order
    // matters: the old save is cleared before the new keys are written, so clearing cannot undo
    // them, and the bracket is made last, when mode, tier and country are all in place.
    eng::registerDevScene("bracket-junior", "a new junior tournament bracket, entered as if paid", [] {
        TournamentManager* manager = TournamentManager::getTournamentMananger();
        manager->clearTournamentSaveData();
        ShopSys* shop = ShopSys::getShopSys();
        shop->loadDataFromSave();
        shop->setGameMode(GAME_MODE_TOURNAMENT);
        UserFileData* user = UserFileData::GetInstance();
        user->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, TOURNAMENT_JUNIOR);
        user->SetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, 0);
        // The player's country is taken from the shop's team data, so loadDataFromSave has to run
        // before this.
        user->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, shop->getTeamData(1).countryId);
        manager->settournamentMode(TOURNAMENT_JUNIOR);
        manager->resetTournamentGameData(true);
        eng::Scene* scene = eng::Scene::create();
        if (eng::Layer* bracket = TournamentTeam::create()) scene->addChild(bracket, 1000, 1000);
        return scene;
    });
    eng::registerDevScene("bracket", "the saved tournament's bracket, resumed as the main menu resumes it",
                          [] {
                              eng::Scene* scene = eng::Scene::create();
                              if (eng::Layer* bracket = TournamentTeam::createResumed())
                                  scene->addChild(bracket, 1000, 1000);
                              return scene;
                          });
    eng::registerDevScene("match-2p", "a two-player match", [] {
        ShopSys::getShopSys()->setGameMode(GAME_MODE_TWO_PLAYER);
        return GameScene::CreateScene(GAME_MODE_TWO_PLAYER);
    });
    eng::registerDevScene("logo", "the logo, as at every start (the default)", [] {
        eng::Scene* scene = eng::Scene::create();
        if (LogoScene* logo = LogoScene::create()) scene->addChild(logo);
        return scene;
    });
    eng::registerDevScene("menu", "the main menu", [] { return GameStartLayer::CreateScene(); });
    eng::registerDevScene("gift", "the free gift of 200 coins",
                          [] { return GameEndScene::CreateScene(GAME_MODE_NONE, TEAM_NONE); });
    eng::registerDevScene("settings", "the settings", [] { return GameSetLayer::CreateScene(); });
    // The result screen as it stands once the match's gift has been opened.
    for (auto [name, help, mode, winner] :
         {std::tuple{"result-1p", "the result screen after a won one-player match", GAME_MODE_ONE_PLAYER,
                     TEAM_BLUE},
          std::tuple{"result-1p-lost", "the result screen after a lost one-player match",
                     GAME_MODE_ONE_PLAYER, TEAM_RED},
          std::tuple{"result-2p", "the result screen after a two-player match won by 1P (right)",
                     GAME_MODE_TWO_PLAYER, TEAM_BLUE},
          std::tuple{"result-2p-left", "the result screen after a two-player match won by 2P (left)",
                     GAME_MODE_TWO_PLAYER, TEAM_RED}}) {
        // The lambda runs long after this loop has ended, so it takes copies. They are named
        // explicitly because a structured binding cannot be captured directly before C++20.
        eng::registerDevScene(name, help, [mode = mode, winner = winner] {
            ShopSys::getShopSys()->setGameMode(mode);
            // The score has to agree with the winner: a blue win is recorded as 3 and 5, a red win
            // as 5 and 2, so blue's goals come second. It is recorded before the result scene is
            // made, so the scene can already read it.
            MatchResult::Record(winner == TEAM_BLUE ? MatchScore{3, 5} : MatchScore{5, 2});
            eng::Scene* scene = GameEndScene::CreateScene(mode, winner);
            // The cast gives null when the tagged child is absent or of another type; the scene is
            // then shown with nothing opened.
            if (auto* coins = dynamic_cast<Coins*>(scene->getChildByTag(GameEndScene::TAG_COINS_LAYER)))
                coins->showOpened();
            return scene;
        });
    }
    eng::registerDevScene("challenges", "the challenge list", [] {
        eng::Scene* scene = eng::Scene::create();
        if (eng::Node* list = ChallengeManager::getChallengeManager()->createChooseChallenge())
            scene->addChild(list, 1000, 1000);
        return scene;
    });
    // Names count from 1 and the list from 0: "match-challenge-1" enters the challenge at index 0,
    // and the last name the one at CHALLENGE_COUNT - 1.
    for (int n = 1; n <= CHALLENGE_COUNT; ++n) {
        std::string name = "match-challenge-" + std::to_string(n);
        std::string help = "the match of challenge " + std::to_string(n) + " of the list, entered as if paid";
        eng::registerDevScene(name, help, [n] { return ChallengeManager::CreatePaidChallengeMatch(n - 1); });
    }
    for (auto [name, help, mode] :
         {std::tuple{"shop-1p", "team selection before a one-player match", GAME_MODE_ONE_PLAYER},
          std::tuple{"shop-2p", "team selection before a two-player match", GAME_MODE_TWO_PLAYER}}) {
        eng::registerDevScene(name, help, [mode = mode] {
            ShopSys::getShopSys()->setGameMode(mode);
            eng::Scene* scene = eng::Scene::create();
            scene->addChild(ShopSys::getShopSys()->getShopLayer(), 1000, 1000);
            return scene;
        });
    }
    eng::registerDevScene("mall", "the coin shop over the main menu", [] {
        eng::Scene* scene = GameStartLayer::CreateScene();
        // Mall::TAG serves as both the drawing order and the tag, so the shop can be found again
        // by that tag.
        if (Mall* mall = Mall::create(nullptr)) scene->addChild(mall, Mall::TAG, Mall::TAG);
        return scene;
    });
}
}  // namespace

eng::Application* eng::createApplication() {
    registerDevScenes();
    // A start scene is entered as every scene of the game is: the ad manager moves into it.
    const std::map<std::string, eng::DevScene> scenes = eng::getDevScenes();
    // The loop walks a local copy, so registering again under the same names cannot disturb the
    // iteration. It has to follow registerDevScenes, since a scene registered later would not get
    // the wrapper.
    for (const auto& [name, scene] : scenes) {
        // The wrapper keeps its own copy of the plain create function. It makes the scene first
        // and moves the ads second, and a scene that could not be made is passed on as null.
        eng::registerDevScene(name, scene.help, [create = scene.create] {
            eng::Scene* made = create();
            if (made) AdsManager::GetInstance()->setParent_(made);
            return made;
        });
    }
    return new GameApp();
}

GameApp::GameApp() {
    eng::log("++++++++++++++ffffffffff+++++++++++++++");
    eng::setStoreCheck(SaveCheck::ReloadAllStores);  // the end of a --monkey run
}

// The process-wide singletons go in this order, each fetched through its getter.
GameApp::~GameApp() { Singletons::DestroyAll(); }

// Asks for 32 bits of colour, 24 of depth and 8 of stencil. A GL context's format is fixed when it
// is created, so these values must be set before the view exists.
void GameApp::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    eng::Application::setGLContextAttrs(attrs);
    eng::log("++++++++++++++gggggg+++++++++++++++");
}

// The earliest folder holding a name wins, so a folder named twice keeps its first place (the
// engine would move it to the end).
void GameApp::AddSearchPaths() {
    auto* files = eng::FileUtils::getInstance();
    // "res" and "ball" stand here twice and are added once: with none of the names known yet, the
    // 17 entries give 15 folders. Calling this again adds nothing.
    for (const char* path :
         {"res", "Default", "fonts", "skin", "ball", "res", "csb", "ball", "background", "background/grass",
          "background/street", "background/sand", "goal", "TextTip", "Sound", "MyRes", "other"}) {
        bool known = false;
        // The list is fetched anew for each name, so it includes the folders added a moment ago.
        // Both spellings count as known, "skin" and "skin/", in case the engine stores a path with
        // its closing slash.
        for (const std::string& p : files->getSearchPaths())
            known = known || p == path || p == std::string(path) + "/";
        if (!known) files->addSearchPath(path);
    }
}

// Returns true on both paths, even for a replay that cannot be played; that run is ended through
// requestQuit instead.
bool GameApp::applicationDidFinishLaunching() {
    eng::log("++++++++++++++eeeeeeee+++++++++++++++");
    auto* director = eng::Director::getInstance();
    // The host normally made the view already (with the window); it carries the game's title.
    if (!director->getView()) director->setView(eng::View::create("BootBrawl"));
    eng::View* view = director->getView();
    view->setTitle("BootBrawl");

    director->setDisplayStats(false);
    // Sixty frames a second. GoalClip turns frame numbers into times at the same rate, so the two
    // must change together.
    director->setAnimationInterval(1.0 / 60);

    // The whole pitch in every window: a plain fixed width would cut the top off wide windows.
    auto policy = MySdkTool::getMySdkTool()->myIsIphoneX() ? eng::ResolutionPolicy::FIXED_HEIGHT
                                                           : eng::ResolutionPolicy::FIT_AND_EXTEND;
    // The clip size in GoalClip.h is half of this design size and has to follow it.
    view->setDesignResolutionSize(1136, 640, policy);

    // The folders and the picture loader must be in place before the shop layer and the logo are
    // made below, or their pictures would be looked up and read without them.
    AddSearchPaths();
    // Every picture opened by name (sprites, widgets, layouts, sheets) is unscrambled on load.
    myResDecry::installAsTextureLoader();

    eng::log("++++++++++++++SSSSSSSSSS+++++++++++++++");
    MySdkTool::RandPlayBackGoundSound(false);

    eng::log("++++++++++++++EEEEEEEEEEE+++++++++++++++");
    ShopSys::getShopSys()->getShopLayer();  // made once and dropped (autoreleased)
    Coins::creditPendingReward();

    eng::log("++++++++++++++GGGGGGGGGGGGGGGG+++++++++++++++");
    eng::Scene* scene = eng::Scene::create();
    eng::log("++++++++++++++1111111111111111+++++++++++++++");
    LogoScene* logo = LogoScene::create();
    eng::log("++++++++++++++222222222222+++++++++++++++");
    if (logo) scene->addChild(logo);
    eng::log("++++++++++++++333333333333333+++++++++++++++");

    // Read once, so that on the very first launch the first and the last login carry the same
    // time.
    std::string now = eng::formatLocalTime(LOGIN_TIME_FORMAT);

    auto* sdk = MySdkTool::getMySdkTool();
    auto* user = UserFileData::GetInstance();
    sdk->mySetTGAUserProperties(MySdkTool::getJsonString(PROPERTY_LAST_LOGIN, now));
    // The flag tells whether an earlier launch has already reported the first login. If so, the
    // stored time is only set again as a public property; otherwise the event is sent and flag and
    // time are saved, so the event is not repeated at later launches.
    if (user->GetBoolForKey(KEY_SEND_FIRST_LOGIN, false)) {
        std::string first = user->GetStringForKey(KEY_SET_FIRST_LOGIN, "");
        sdk->mySetTGAEventPublicProperties(MySdkTool::getJsonString(PROPERTY_FIRST_LOGIN, first));
    } else {
        std::string json = MySdkTool::getJsonString(PROPERTY_FIRST_LOGIN, now);
        // The event carries the time itself, because the public property is set only afterwards.
        sdk->myTGAEvent(EVENT_FIRST_LOGIN, json);
        user->SetBoolForKey(KEY_SEND_FIRST_LOGIN, true, true);
        sdk->mySetTGAEventPublicProperties(json);
        user->SetStringForKey(KEY_SET_FIRST_LOGIN, now);
    }

    // Cleared at every launch, so that no value from the previous run carries over.
    for (const char* flag : PER_LAUNCH_FLAGS) user->SetBoolForKey(flag, false, false);

    const std::string& replayPath = eng::getLaunchOptions().replay;
    if (!replayPath.empty()) {
        // A recorded match instead of the logo; one that cannot be played ends the run.
        ReplayFile replay;
        std::string error;
        if (Replay::Load(replayPath, replay, error)) {
            // The logo scene made above is not run in this case.
            director->runWithScene(GameScene::CreateReplayScene(replay));
            return true;
        }
        std::fprintf(stderr, "bootbrawl: %s: %s\n", replayPath.c_str(), error.c_str());
        // The exit code tells whoever started the program that the replay was unplayable. Control
        // then falls through to the logo, so the director still has a scene to run until the quit
        // takes effect.
        eng::requestQuit(Replay::kExitUnplayable);
    }
    director->runWithScene(scene);
    return true;
}

// Stops the frame loop as well as the sound; applicationWillEnterForeground is the counterpart
// that starts both again.
void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->pauseAllEffects();
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    // The overlay goes before the animation starts, so no frame of the resumed match is drawn with
    // it. Without a running scene this step is skipped.
    auto* director = eng::Director::getInstance();
    // A pause overlay left on the match would keep the frame loop stopped: take it away.
    if (eng::Scene* running = director->getRunningScene())
        if (eng::Node* pause = running->getChildByTag(GameScene::TAG_PAUSE_OVERLAY))
            running->removeChild(pause, true);
    director->startAnimation();
    eng::AudioEngine::getInstance()->resumeAllEffects();
    // Effects are simply resumed, but the music is handed to SoundManager instead of being resumed
    // here directly.
    SoundManager::getSoundManager()->resetBGPlayState();
}
