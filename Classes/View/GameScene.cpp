/*
 * Runs a ball match from its making to its result: it builds the pitch and the physics world,
 * turns button presses into player actions, keeps the score's state and hands the outcome on.
 * CreateScene makes the layer and then sets its mode; onEnter does the work that depends on that
 * mode, such as teams, opponents and controls. In a frame OnFrameStart moves the match clock and
 * feeds recorded buttons, then update runs teams, world, sprites, checks and opponents in turn.
 * Live presses and recorded ones meet in RouteButton. A playback first restores the shared
 * settings that init and onEnter read.
 */
#include "View/GameScene.h"

#include <cstdlib>
#include <deque>

#include "AI.h"
#include "AdsManager.h"
#include "Autoplay.h"
#include "ChallengeManager.h"
#include "MatchResult.h"
#include "MySdkTool.h"
#include "Replay.h"
#include "ReplayFile.h"
#include "ShopSys.h"
#include "SkinManager.h"
#include "TeamControll.h"
#include "TournamentManager.h"
#include "UserFileData.h"
#include "View/ChallengeOver.h"
#include "View/CustomPlayNode.h"
#include "View/GameEndScene.h"
#include "View/GameHelp.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "VisibleRect.h"
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "myResDecry.h"

namespace {
constexpr float kStep = 1.0f / 60;  // the physics step, whatever the frame time
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kLayoutZ = 101;
constexpr int kGoalsToWin = 5;

void setVisibleIf(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// A replay in a window: Space pauses and resumes, Right steps one frame (pausing first), Up and
// Down choose a quarter, normal or four times the speed. A line at the top says which.
constexpr double kReplaySpeeds[] = {0.25, 1, 4};
// Index into kReplaySpeeds, held within 0 to 2 by the key handler. It also picks the text in
// showReplayState, so the two arrays must keep the same order.
int s_replaySpeed = 1;
// Set when Right steps a paused replay; OnFrameStart clears it and stops the director again, which
// limits the step to one frame.
bool s_replayStepping = false;

// Reads the pause from the director and the speed from s_replaySpeed, so it has to be called after
// either has changed, as the key handler does.
void showReplayState(eng::ui::Text* line) {
    if (!line) return;
    const bool paused = !eng::Director::getInstance()->isAnimating();
    const char* speed[] = {"1/4", "1", "4"};
    line->setString(std::string("REPLAY  speed ") + speed[s_replaySpeed] + (paused ? "  PAUSED" : "") +
                    "    Space pause   Right step   Up/Down speed");
}

void addReplayControls(eng::Scene* scene) {
    auto* line = eng::ui::Text::create("", eng::ui::Text::kDefaultFont, 22);
    line->setPosition({VisibleRect::top().x, VisibleRect::top().y - 24});
    line->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
    scene->addChild(line, 30000);
    // Speed and stepping are file-wide, so they are reset here or an earlier replay's values would
    // carry over into this one.
    s_replaySpeed = 1;
    s_replayStepping = false;
    eng::Director::getInstance()->setRealTimeScale(1);
    showReplayState(line);
    // The handler below holds this reference, so the label stays alive for as long as a key can
    // still reach it.
    eng::RefPtr<eng::ui::Text> shown(line);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [shown](eng::KeyCode key) {
        eng::Director* director = eng::Director::getInstance();
        if (key == eng::KeyCode::SPACE) {
            director->isAnimating() ? director->stopAnimation() : director->startAnimation();
        } else if (key == eng::KeyCode::RIGHT) {
            // Right on a running replay only pauses it; the next Right finds it stopped and
            // advances one frame.
            if (director->isAnimating()) {
                director->stopAnimation();
            } else {
                s_replayStepping = true;  // one frame, then stopped again at the next one's start
                director->startAnimation();
            }
        } else if (key == eng::KeyCode::UP || key == eng::KeyCode::DOWN) {
            // From 1, Up gives 2, and another Up computes 3 and is held at 2; in the same way Down
            // stops at 0.
            s_replaySpeed = std::clamp(s_replaySpeed + (key == eng::KeyCode::UP ? 1 : -1), 0, 2);
            director->setRealTimeScale(kReplaySpeeds[s_replaySpeed]);
        } else {
            return;
        }
        showReplayState(shown.get());
        // A stopped director draws no new frames by itself, so the changed line would not appear
        // without this request.
        director->redrawWhileStopped();
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
}
}  // namespace

// The conversion needs the full GameScene type, which shows that it is a Match; code that knows
// only the class's name can call this instead.
Match* MatchOf(GameScene* scene) { return scene; }

// --- creation ------------------------------------------------------------------------------------

GameScene::GameScene() = default;

// The order matters: init reads the mode and both settings within CreateScene, so they are written
// before that call. The player is attached after it but before the scene is entered, because
// onEnter takes the seeds from the player.
eng::Scene* GameScene::CreateReplayScene(const ReplayFile& replay) {
    // What the match reads when it is made and entered, as it was when it was recorded.
    ShopSys* shop = ShopSys::getShopSys();
    // The leading :: names the global enum; inside the class, plain GameMode is the member that
    // holds the current mode.
    shop->setGameMode(::GameMode(replay.mode));
    // Slot 1 is blue and slot 2 is red, the same slots that ReplayHeader reads.
    shop->setTeamData(1, MyTeam(replay.blue.front, replay.blue.back, replay.blue.country));
    shop->setTeamData(2, MyTeam(replay.red.front, replay.red.back, replay.red.country));
    eng::Settings::getInstance()->setBoolForKey(SETTING_ENDLESS, replay.endless);
    eng::Settings::getInstance()->setBoolForKey(SETTING_TWO_BUTTON, replay.twoButton);
    // With this mark set, onEnter does not put the first match's help card over the playback.
    UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, true, false);
    // A negative index means that the recording has no challenge to restore; the tournament tier
    // below follows the same rule.
    if (replay.challenge >= 0) ChallengeManager::getChallengeManager()->setChallengeIndex(replay.challenge);
    if (replay.tournamentTier >= 0) {
        TournamentManager* cup = TournamentManager::getTournamentMananger();
        cup->settournamentMode(TournamentMode(replay.tournamentTier));
        cup->resetTournamentGameData(false);
        // Set after the reset, so that the reset cannot replace the recorded game index.
        cup->setgameIndex(replay.tournamentGame);
    }
    // The pitch as wide as it was: the design area is chosen for a frame of that shape, and kept
    // when the frame returns to the window's size.
    eng::Director* director = eng::Director::getInstance();
    if (eng::View* view = director->getView()) {
        const eng::Size frame = view->getFrameSize();
        view->setFrameSize(replay.visibleWidth, replay.visibleHeight);
        view->setDesignResolutionSize(1136, 640, view->getResolutionPolicy());
        view->setFrameSize(frame.width, frame.height);
    }
    const eng::Size visible = director->getVisibleSize();
    if (visible.width != replay.visibleWidth || visible.height != replay.visibleHeight)
        eng::logWarning("GameScene: the replay's pitch was %gx%g, this one is %gx%g; it may play differently",
                        replay.visibleWidth, replay.visibleHeight, visible.width, visible.height);

    eng::Scene* scene = CreateScene(::GameMode(replay.mode));
    const eng::LaunchOptions& options = eng::getLaunchOptions();
    // Having a player is what makes the match a playback: onEnter then takes the recorded seeds
    // and makes no recorder, PersonButton ignores live presses, and EndMatch does nothing. If the
    // layer could not be made, the cast gives null and the scene goes back without a player.
    if (auto* layer = dynamic_cast<GameScene*>(scene->getChildByTag(TAG_MATCH_LAYER))) {
        layer->m_pReplayPlayer = std::make_unique<Replay::Player>(replay);
        if (!options.clip.empty())
            layer->m_pClipMaker = std::make_unique<GoalClip::Maker>(options.clip, options.clipFrom,
                                                                    options.clipTo, options.clipQuality);
    }
    if (!eng::getLaunchOptions().headless && !eng::getLaunchOptions().offscreen) addReplayControls(scene);
    return scene;
}

// Writes down what CreateReplayScene puts back, so a value added to one belongs in the other too.
// It is called before InitAI, so endless is noted as init read it, even for a demo match that then
// clears it; the playback of a demo passes through the same clearing.
ReplayFile GameScene::ReplayHeader(const Replay::Seeds& seeds) const {
    ReplayFile header;
    header.gameVersion = APP_VERSION;
    header.seeds = seeds;
    header.mode = GameMode;
    const MyTeam red = ShopSys::getShopSys()->getTeamData(2), blue = ShopSys::getShopSys()->getTeamData(1);
    // The file's front is the footRole and its back the goalRole, in the order in which
    // CreateReplayScene hands them to MyTeam again.
    header.red = {red.footRole, red.goalRole, red.countryId};
    header.blue = {blue.footRole, blue.goalRole, blue.countryId};
    header.endless = isEndless;
    header.twoButton = isTwoButton;
    ChallengeManager* challenges = ChallengeManager::getChallengeManager();
    if (GameMode == GAME_MODE_CHALLENGE && challenges->hasChallenge())
        header.challenge = challenges->getChallengeIndex();
    if (GameMode == GAME_MODE_TOURNAMENT) {
        TournamentManager* cup = TournamentManager::getTournamentMananger();
        header.tournamentTier = cup->gettournamentMode();
        header.tournamentGame = cup->getgameIndex();
    }
    if (Autoplay::IsOn()) {
        // Stored one higher than the level: a level of 0 is written as 1, so InitAI can tell a
        // demo by a number above 0 before it takes the one off again.
        header.demoLevelLeft = Autoplay::LevelLeft() + 1;
        header.demoLevelRight = Autoplay::LevelRight() + 1;
    }
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    header.visibleWidth = visible.width;
    header.visibleHeight = visible.height;
    return header;
}

// The mode has to be set after create(), because init ends by setting GAME_MODE_ONE_PLAYER and
// would overwrite it. If the layer cannot be made, the scene comes back empty.
eng::Scene* GameScene::CreateScene(::GameMode mode) {
    eng::Scene* scene = eng::Scene::create();
    GameScene* layer = GameScene::create();
    if (layer) {
        layer->setGameMode(mode);
        layer->setTag(TAG_MATCH_LAYER);
        scene->addChild(layer);
    }
    return scene;
}

bool GameScene::init() {
    if (!eng::Layer::init()) return false;
    // The pitch covers the screen; the goal replay zooms it in, and a software renderer draws it
    // far more cheaply unzoomed and stretched.
    setDrawnFlatWhenZoomed(true);

    // Both settings are read once, so changing them later does not alter a match already made.
    // InitAI may still clear isEndless for a demo.
    isEndless = eng::Settings::getInstance()->getBoolForKey(SETTING_ENDLESS, false);
    isTwoButton = eng::Settings::getInstance()->getBoolForKey(SETTING_TWO_BUTTON, false);
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_ONCE_GAME_START);

    for (const char* sheet : {SHEET_BALL, SHEET_GOAL, SHEET_TEXTTIP}) screen::loadSheet(sheet);

    // Gravity pulls down the y axis. Positions in this world are in its own units, and SyncSprites
    // multiplies them by PTM_RATIO to reach the screen.
    World = std::make_unique<b2World>(b2Vec2(0, -10));
    World->SetAllowSleeping(true);
    World->SetContinuousPhysics(true);
    // The world keeps a plain pointer to this layer, which is why the destructor detaches it
    // before any body goes.
    World->SetContactListener(this);

    // The mode is set only after initialisation; the next match's mode stands in for it.
    const screen_pictures::Pitch pitch = screen_pictures::FirstPitch(ShopSys::getShopSys()->getGameMode());
    bool iphoneX = MySdkTool::getMySdkTool()->myIsIphoneX();
    struct Background {
        const char* image;
        int tag, z;
    };
    for (const Background& l : {Background{pitch.back, BACKGROUND_BACK_TAG, BACKGROUND_BACK_Z},
                                Background{pitch.front, BACKGROUND_FRONT_TAG, BACKGROUND_FRONT_Z}}) {
        eng::Texture* tex = myResDecry::sharedResDescry()->addImage(l.image);
        if (!tex) continue;  // logged by the loader
        eng::Sprite* sprite = eng::Sprite::createWithTexture(tex);
        // Anchored at the middle of its bottom edge, so the scalings below widen the picture
        // evenly to both sides and upwards.
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setPosition(VisibleRect::bottom());
        if (iphoneX) {
            sprite->setScale(1.25f);
            sprite->setPositionY(sprite->getPositionY() - 47);
        } else if (float wide = VisibleRect::getVisibleRect().size.width / float(tex->getPixelsWide());
                   wide > 1) {
            // A window wider than the picture: the stadium grows to its edges, with its grass
            // line kept on the ground line.
            sprite->setScale(wide);
            // Scaling moves the grass line up with the rest: at 1.2 times, a line G above the
            // picture's bottom comes to lie at 1.2 G, so the sprite is lowered by 0.2 G to bring
            // it back.
            sprite->setPositionY(sprite->getPositionY() - GROUND_LINE_Y * (wide - 1));
        }
        addChild(sprite, l.z, l.tag);
    }

    ChangeGameState(GAME_STATE_READY);
    setGameMode(GAME_MODE_ONE_PLAYER);
    setWeather(WEATHER_CLEAR);

    AdsManager::GetInstance()->ShowBanner();
    return true;
}

GameScene::~GameScene() {
    // The figures and the opponents go first: they still reach into the world.
    RemoveTeam();
    m_pAI.reset();
    m_pAIRight.reset();
    if (World) {
        // Bodies leave without reporting contacts to a scene that is going away.
        World->SetContactListener(nullptr);
        // The next body is read before the current one is destroyed, since DestroyBody frees the
        // body together with its link to the next.
        for (b2Body* body = World->GetBodyList(); body;) {
            b2Body* next = body->GetNext();
            World->DestroyBody(body);
            body = next;
        }
        World.reset();
    }
}

// --- entry and leaving -----------------------------------------------------------------------------

void GameScene::onEnter() {
    eng::Layer::onEnter();
    // From here on the match is chance from its own seeds and the frames it is given, and what a
    // person presses goes into its replay (or comes from the one played back).
    const Replay::Seeds seeds = m_pReplayPlayer ? m_pReplayPlayer->File().seeds : Replay::NewSeeds();
    // Has to come before InitTeam, which already draws a random number: a playback must make the
    // same draws in the same order.
    Replay::StartMatchDraws(seeds);
    // A match being played back gets no recorder, so the code that uses m_pRecorder tests it
    // first.
    if (!m_pReplayPlayer) m_pRecorder = std::make_unique<Replay::Recorder>(ReplayHeader(seeds));
    // The last match's clip is not this one's.
    if (m_pRecorder && GoalClip::Wanted()) {
        auto* files = eng::FileUtils::getInstance();
        const std::string clip = files->getWritablePath() + SHARE_CLIP_FILE;
        if (files->isFileExist(clip)) files->removeFile(clip);
        GoalClip::ClearLeftovers();
    }
    eng::Director* director = eng::Director::getInstance();
    // The fixed frame time and the hook below belong to the director and outlast this layer, so
    // onExit gives both back.
    director->setFixedFrameTime(true);
    director->setFrameStartHook([this] { OnFrameStart(); });
    scheduleUpdate();
    // The world starts 0.1 s into the match's own frames. Counted from here, not from when the
    // layer was made: the frames before (the team selection's last one, a transition) pass at a
    // window's real pace and are no part of the match or its replay.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                    eng::CallFunc::create([this] { m_nPhysicsOn = 255; })));
    // onExit compares the live layer with itself to learn whether the keys, the draws and the
    // director's settings are still its own to undo.
    setLive(true);
    schedule([this](float dt) { addGDPR(dt); }, 0.5f, "addGDPR");

    auto* user = UserFileData::GetInstance();
    auto* sdk = MySdkTool::getMySdkTool();
    // The stored mark lets this event go out once, while the one below is sent at every entry.
    if (!user->GetBoolForKey(KEY_GGA_PRO_N_GAME_PLAY, false)) {
        sdk->myTGAEvent(EVENT_PRO_N_GAME_PLAY, "");
        user->SetBoolForKey(KEY_GGA_PRO_N_GAME_PLAY, true, false);
    }
    sdk->myTGAEvent(EVENT_GAME_PLAY, "");

    SkinManager::getInstance()->InitSkins();
    InitEdge();
    InitGoal();
    // Teams and opponents are made here and not in init because both depend on the final mode:
    // InitTeam asks whether a challenge takes the heads, and InitAI picks the opponent by mode.
    InitTeam();
    InitAI();
    RandSetWeather();

    for (const char* sheet : screen_pictures::MATCH_LAYOUT_SHEETS) screen::loadSheet(sheet);
    GameEndScene::preloadLayouts();
    eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    m_pCloud = eng::LayoutLoader::createNode("csb/yun.csb");
    if (m_pCloud) {
        addChild(m_pCloud, 3);
        if (eng::Timeline* cloudTimeline = eng::LayoutLoader::createTimeline("csb/yun.csb")) {
            m_pCloud->runAction(cloudTimeline);
            cloudTimeline->gotoFrameAndPlay(0, 90, true);
        }
        // The size is set before doLayout, so that the parts are arranged for the visible area and
        // not for the size stored in the layout.
        m_pCloud->setContentSize(visible);
        eng::ui::doLayout(m_pCloud);
    }

    // Registered before the layout is created, so that its root can be built as a CustomPlayNode;
    // the cast below, and with it the key binding, depends on that.
    CustomPlayNodeReader::registerReader("CustomPlayNodeReader");
    eng::Node* layout = eng::LayoutLoader::createNode("csb/gameplay.csb");
    if (!layout) {
        eng::log("GameScene: the control layout csb/gameplay.csb did not load");
    } else {
        m_pLayoutTimeline = eng::LayoutLoader::createTimeline("csb/gameplay.csb");
        if (m_pLayoutTimeline) layout->runAction(m_pLayoutTimeline.get());
        layout->setContentSize(visible);
        eng::ui::doLayout(layout);
        // Tag and parent must be in place before the first FindLayoutWidget, because
        // GetControlLayout finds the layout as this layer's child with this tag.
        layout->setTag(TAG_CONTROL_LAYOUT);
        addChild(layout, kLayoutZ);
        if (auto* controls = dynamic_cast<CustomPlayNode*>(layout))
            controls->BindMatchKeys(isTwoButton, IsComputerOnLeft());
        if (eng::Node* holder = FindLayoutWidget(TAG_GOAL_BANNER_HOLDER))
            m_pGoalBanner = dynamic_cast<eng::ui::ImageView*>(holder->getChildByTag(TAG_GOAL_BANNER));
        setVisibleIf(m_pGoalBanner, false);
    }

    InitChallengeLimit();

    // One-button play hides the four B and F buttons, two-button play hides the single pair. The
    // solo pair is hidden in both cases and shown again further down only for two-button play
    // against the computer.
    if (!isTwoButton) {
        for (int tag : {TAG_LEFT_BTN_B, TAG_LEFT_BTN_F, TAG_RIGHT_BTN_B, TAG_RIGHT_BTN_F})
            setVisibleIf(FindLayoutWidget(tag), false);
    } else {
        setVisibleIf(FindLayoutWidget(TAG_LEFT_BTN), false);
        setVisibleIf(FindLayoutWidget(TAG_RIGHT_BTN), false);
        if (GameMode == GAME_MODE_CHALLENGE) {
            if (eng::Node* panel = FindLayoutWidget(TAG_LIMIT_PANEL))
                panel->setPositionX(eng::Director::getInstance()->getWinSize().width / 2 - 190);
        }
    }
    setVisibleIf(FindLayoutWidget(TAG_SOLO_BTN_F), false);
    setVisibleIf(FindLayoutWidget(TAG_SOLO_BTN_B), false);

    PaintTeamColours();
    Ready();

    if (IsComputerOnLeft()) {
        if (!isTwoButton) {
            // The computer's side counts as ready from the start, so a single press by the person
            // completes the pair in PressSingleButton and begins the match.
            isLeftReady = true;
            setVisibleIf(FindLayoutWidget(TAG_LEFT_BTN), false);
        } else {
            // Only the left flags are set, so the person still has to press both B and F. They do
            // so on the solo pair, which takes the place of the right pair here just as it does in
            // TwoButtonTag.
            isLeftBReady = true;
            isLeftFReady = true;
            for (int tag : {TAG_LEFT_BTN_B, TAG_LEFT_BTN_F, TAG_RIGHT_BTN_F, TAG_RIGHT_BTN_B})
                setVisibleIf(FindLayoutWidget(tag), false);
            setVisibleIf(FindLayoutWidget(TAG_SOLO_BTN_F), true);
            setVisibleIf(FindLayoutWidget(TAG_SOLO_BTN_B), true);
        }
    }

    if (eng::Node* n = FindLayoutWidget(TAG_SCORE_RED)) n->setPositionX(160);
    if (eng::Node* n = FindLayoutWidget(TAG_SCORE_BLUE)) n->setPositionX(300);
    if (eng::Node* n = FindLayoutWidget(TAG_SCORE_MARK)) n->setPositionX(230);
    setVisibleIf(FindLayoutWidget(TAG_LIMIT_ROW_2 + TAG_LIMIT_ICON), false);

    // Does a frame's work with no time passed, so that sprites and shadows already stand at their
    // bodies before the first frame is drawn.
    update(0);

    if (!user->GetBoolForKey(KEY_FIRST_HELP, false)) {
        // The mark is set before the card appears, so the card is not offered again at the next
        // match, however it is closed.
        user->SetBoolForKey(KEY_FIRST_HELP, true, true);
        eng::Node* help = GameHelp::forFirstMatch();
        // The card hangs on the control layout, not on this layer: the goal zoom then leaves it
        // alone, and the demo's timer in InitAI finds it among the layout's children.
        if (eng::Node* target = GetControlLayout(); help && target) target->addChild(help, 10000);
    }
}

void GameScene::onExit() {
    // A match that entered first (behind a transition) keeps its keys.
    if (getLive() == this) {
        CustomPlayNode::UnbindMatchKeys();
        Replay::StopMatchDraws();
        // The hook's lambda holds a plain pointer to this layer, so it has to be gone before the
        // layer is.
        eng::Director::getInstance()->setFrameStartHook(nullptr);
        eng::Director::getInstance()->setFixedFrameTime(false);
        setLive(false);
    }
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("csb/gameplay.plist");
    // The scheduler outlives the match, so slowed time left over from a goal replay would carry on
    // into the next screen.
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    eng::Layer::onExit();
}

// --- the frame -------------------------------------------------------------------------------------

void GameScene::update(float dt) {
    for (auto& entry : m_mapTeam) entry.second->Update(dt);  // red first: map order

    // The action started in onEnter sets m_nPhysicsOn to 255, which opens this gate. At 0 or 1 the
    // world stands still, while the teams and the checks below still run.
    if (m_nPhysicsOn > 1 && World) {
        // Takes one step per call and leaves dt out: 120 updates move the world by two seconds
        // however long they took, so a playback with the same frames makes the same steps.
        World->Step(kStep, kVelocityIterations, kPositionIterations);
        if (GameState == GAME_STATE_PLAYING) Autoplay::AddPlayTime(kStep);
    }

    // Done after the step, so that the frame shows the bodies where they are now and not where
    // they were one step earlier.
    SyncSprites();
    MoveLayoutStep();

    CheckBallOutofBounds(dt);
    CheckBallGoal(dt);
    // m_pAI is null when two people play, and m_pAIRight exists only in a demo, where the computer
    // has both sides.
    if (m_pAI) m_pAI->MyUpdate(dt);
    if (m_pAIRight) m_pAIRight->MyUpdate(dt);
    CheckBallGravity(dt);
    CheckBallPositionTip(dt);
    CheckBallStop(dt);

    // Time runs only in PLAYING, so waiting for the ready presses costs none; 60 updates take one
    // second off GameTime. The display is refreshed even while the clock stands still.
    if (GameMode == GAME_MODE_CHALLENGE && GameState == GAME_STATE_PLAYING) {
        // The clock runs by frames, not by dt: it stands still while the replay slows time.
        if (!m_bGoalPlaying) GameTime -= kStep;
        refreshLimitTime();
    }
}

void GameScene::SyncSprites() {
    if (!World) return;
    for (b2Body* body = World->GetBodyList(); body; body = body->GetNext()) {
        // The cast is unchecked, so the user data of a body in this world must be either zero or a
        // pointer to a sprite that is still alive. Bodies with zero have no picture and are
        // skipped.
        auto* sprite = reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer);
        if (!sprite) continue;
        const b2Vec2& p = body->GetPosition();
        sprite->setPosition(p.x * PTM_RATIO, p.y * PTM_RATIO);
        // Box2D counts angles counter-clockwise in radians, the sprite clockwise in degrees, so a
        // body turned by half pi (1.5708) gets a rotation of about -90.
        sprite->setRotation(-body->GetAngle() * kRadiansToDegrees);
        auto it = m_mapShadow.find(sprite);
        if (it == m_mapShadow.end() || !it->second) continue;
        // The shadow is the sprite mirrored in the ground line.
        eng::Sprite* shadow = it->second;
        const eng::Vec2& pos = sprite->getPosition();
        const eng::Vec2& anchor = sprite->getAnchorPoint();
        // With the ground line at G, a ball at G + 100 gives 2G - (G + 100) = G - 100, as far
        // below the line as the ball is above it.
        shadow->setPosition(pos.x, 2 * GROUND_LINE_Y - pos.y);
        // Mirroring swaps top and bottom, so an anchor at 0.2 of the height becomes 0.8; the
        // rotation changes its sign for the same reason.
        shadow->setAnchorPoint({anchor.x, 1 - anchor.y});
        shadow->setRotation(-sprite->getRotation());
        shadow->setFlippedX(sprite->isFlippedX());
    }
}

// The control layout leaves the layer in one frame and joins the scene in the next, so that the
// goal zoom (which scales and moves this layer) never moves the buttons.
void GameScene::MoveLayoutStep() {
    // The move takes two calls. The first finds the layout here, takes it off and returns with the
    // flag still set; the second no longer finds it, clears the flag and hangs it on the scene.
    if (!m_bMoveLayout) return;
    if (eng::Node* layout = getChildByTag(TAG_CONTROL_LAYOUT)) {
        // The reference is taken before the removal, since the layout has no parent to keep it
        // alive until the next frame. It is removed without cleanup because it goes on being used.
        m_pMovedLayout = layout;
        removeChild(layout, false);
        return;
    }
    m_bMoveLayout = false;
    if (!m_pMovedLayout) return;
    // m_pMovedLayout stays set after the layout has joined the scene, as GetControlLayout needs it
    // from then on. If this layer has no parent, the layout is let go instead.
    if (eng::Node* scene = getParent())
        scene->addChild(m_pMovedLayout.get(), m_pMovedLayout->getLocalZOrder());
    else
        m_pMovedLayout.reset();
}

// Answers the same through the whole move, whether the layout is this layer's child, between
// parents or on the scene, so callers need not know which.
eng::Node* GameScene::GetControlLayout() const {
    if (m_pMovedLayout) return m_pMovedLayout.get();
    return getChildByTag(TAG_CONTROL_LAYOUT);
}

// Searches level by level below the layout's root, whose own tag is not tested. A tag may occur
// more than once: the first Widget with it wins, and a plain node is returned only when no Widget
// has it. The result is null without a layout or a match, so callers have to check.
eng::Node* GameScene::FindLayoutWidget(int tag) const {
    eng::Node* root = GetControlLayout();
    if (!root) return nullptr;
    eng::Node* firstNode = nullptr;
    std::deque<eng::Node*> queue(root->getChildren().begin(), root->getChildren().end());
    while (!queue.empty()) {
        eng::Node* node = queue.front();
        queue.pop_front();
        if (node->getTag() == tag) {
            if (dynamic_cast<eng::ui::Widget*>(node)) return node;
            if (!firstNode) firstNode = node;
        }
        for (eng::Node* child : node->getChildren()) queue.push_back(child);
    }
    return firstNode;
}

// Both ends are included: for 0 and 100 the remainder is taken by 101, giving 0 to 100. When hi is
// not above lo, lo comes back without a draw, so such a call does not shift the random numbers
// that follow.
int GameScene::RandomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + eng::nextRandom() % (hi - lo + 1);
}

// --- state machine -------------------------------------------------------------------------------

void GameScene::ChangeGameState(::GameState state) {
    // NONE leaves the state as it is, and START is passed through without being stored: GameState
    // goes from READY to PLAYING.
    switch (state) {
        case GAME_STATE_NONE:
            break;
        case GAME_STATE_READY:
        case GAME_STATE_PLAYING:
            GameState = state;
            break;
        case GAME_STATE_START:
            // The ball is made before the state turns to PLAYING, so no update sees a match in
            // play without this call having been made.
            InitBall();
            ChangeGameState(GAME_STATE_PLAYING);
            MySdkTool::getMySdkTool()->myGameAnalyticsMissionBegin(GA_MISSION_GAME);
            break;
        case GAME_STATE_OVER: {
            GameState = state;
            // Recorded before the end scene is created, because the result screen takes the final
            // score from MatchResult.
            MatchResult::Record({ScoreRed, ScoreBlue});
            screen::ChangeScene(screen::withEffects(GameEndScene::CreateScene(GameMode, WinTeamType)));
            ChangeGameState(GAME_STATE_READY);
            MySdkTool::getMySdkTool()->myGameAnalyticsMissionComplete(GA_MISSION_GAME);
            break;
        }
    }
}

// The endless setting counts only outside tournaments and challenges. Everywhere else the match
// goes on until one side has five goals: 4:4 continues, 5:4 does not.
bool GameScene::IsMatchGoingOn() const {
    bool endlessMode = GameMode != GAME_MODE_TOURNAMENT && GameMode != GAME_MODE_CHALLENGE;
    if (isEndless && endlessMode) return true;
    return ScoreRed < kGoalsToWin && ScoreBlue < kGoalsToWin;
}

void GameScene::EndMatch() {
    if (m_pReplayPlayer) return;  // a replay ends with its line
    // A challenge ends through challengeEnd and never reaches the OVER state from here; the other
    // modes go to the result screen, and a tournament also enters its outcome.
    if (GameMode == GAME_MODE_CHALLENGE) {
        challengeEnd();
        return;
    }
    ChangeGameState(GAME_STATE_OVER);
    if (GameMode == GAME_MODE_TOURNAMENT) {
        RecordOutcome();
        MySdkTool::RandPlayBackGoundSound(false);
    }
}

void GameScene::RecordOutcome() {
    // Lets the outcome be entered once per match, however many callers ask; a second endOneGame
    // would count the same game again.
    if (m_bOutcomeRecorded) return;
    m_bOutcomeRecorded = true;
    if (GameMode == GAME_MODE_TOURNAMENT)
        TournamentManager::getTournamentMananger()->endOneGame(ScoreBlue >= kGoalsToWin);
    if (GameMode == GAME_MODE_CHALLENGE)
        ChallengeOver::setChallengeEnd(
            ChallengeOver::isPassed(OutOfBound, ScoreRed, GameTime, ScoreBlue == kGoalsToWin));
}

// --- button routing --------------------------------------------------------------------------------

bool GameScene::IsComputerOnLeft() const {
    // In these modes the computer has the left, red side and the person is blue. The outcome of a
    // tournament or challenge is judged by the blue score accordingly.
    return GameMode == GAME_MODE_ONE_PLAYER || GameMode == GAME_MODE_TOURNAMENT ||
           GameMode == GAME_MODE_CHALLENGE;
}

// A challenge can leave out the defender or the striker, or keep one on the pitch without letting
// the person move it; in both cases that button does nothing. Without challenge data both buttons
// act.
bool GameScene::RightButtonActs(Role_Type role) {
    const ChallengeDataOnce* challenge = GetChallengeData();
    if (!challenge) return true;
    const ChallengeLimit& limit = challenge->limit;
    if (role == ROLE_TYPE_BACK) return limit.hasDefender && limit.defenderCanAct;
    return limit.hasStriker && limit.strikerCanAct;
}

// Says which widget a two-button press belongs to; against the computer, blue's buttons are the
// solo pair, the one that onEnter has made visible.
GameScene::TAG_PLAYSCENE GameScene::TwoButtonTag(TEAM_TYPE team, Role_Type role) const {
    bool back = role == ROLE_TYPE_BACK;
    if (team == TEAM_RED) return back ? TAG_LEFT_BTN_B : TAG_LEFT_BTN_F;
    if (IsComputerOnLeft()) return back ? TAG_SOLO_BTN_B : TAG_SOLO_BTN_F;
    return back ? TAG_RIGHT_BTN_B : TAG_RIGHT_BTN_F;
}

void GameScene::PressSingleButton(TEAM_TYPE team) {
    if (GameState == GAME_STATE_READY) {
        (team == TEAM_RED ? isLeftReady : isRightReady) = true;
        CheckReadyOK(team == TEAM_RED ? TAG_LEFT_BTN : TAG_RIGHT_BTN);
        // The match is started before the press is passed on, so the press that completes the pair
        // already counts as a move in the running match.
        if (isLeftReady && isRightReady) ChangeGameState(GAME_STATE_START);
        TouchBegin(team);
    } else if (GameState == GAME_STATE_PLAYING) {
        TouchBegin(team);
    }
}

void GameScene::PressTwoButton(TEAM_TYPE team, Role_Type role) {
    // A role that cannot act still sets its ready flag below: all four flags are needed to start,
    // so a challenge without a defender would otherwise wait for ever.
    bool acts = team == TEAM_RED || RightButtonActs(role);
    auto press = [&] {
        if (!acts) return;
        if (role == ROLE_TYPE_BACK)
            TouchBeginB(team);
        else
            TouchBeginF(team);
    };
    if (GameState == GAME_STATE_READY) {
        bool& flag = team == TEAM_RED ? (role == ROLE_TYPE_BACK ? isLeftBReady : isLeftFReady)
                                      : (role == ROLE_TYPE_BACK ? isRightBReady : isRightFReady);
        flag = true;
        CheckReadyOK(TwoButtonTag(team, role));
        if (isLeftBReady && isLeftFReady && isRightBReady && isRightFReady) ChangeGameState(GAME_STATE_START);
        press();
    } else if (GameState == GAME_STATE_PLAYING) {
        press();
    }
}

void GameScene::ReleaseTwoButton(TEAM_TYPE team, Role_Type role) {
    // Filtered by the same rule as the press, so a release is not sent for a role whose press was
    // held back. The match state is not asked: a button pressed in play may be let go after it.
    if (team == TEAM_BLUE && !RightButtonActs(role)) return;
    if (role == ROLE_TYPE_BACK)
        TouchEndB(team);
    else
        TouchEndF(team);
}

// The entry for live input. A change that the recorder turns down is dropped here too, so the
// match acts on the presses its replay holds.
void GameScene::PersonButton(uint8_t button, bool down) {
    if (m_pReplayPlayer) return;
    if (m_pRecorder && !m_pRecorder->Change(button, down)) return;
    RouteButton(button, down);
}

// Shared by live and recorded input, so a playback runs the same handlers as the match did. Button
// numbers it does not know are ignored.
void GameScene::RouteButton(uint8_t button, bool down) {
    switch (button) {
        case REPLAY_LEFT:
            down ? TouchLeftBtnBegin() : TouchLeftBtnEnd();
            break;
        case REPLAY_RIGHT:
            down ? TouchRightBtnBegin() : TouchRightBtnEnd();
            break;
        case REPLAY_LEFT_B:
            down ? TouchLeftBtnBBegin() : TouchLeftBtnBEnd();
            break;
        case REPLAY_LEFT_F:
            down ? TouchLeftBtnFBegin() : TouchLeftBtnFEnd();
            break;
        case REPLAY_RIGHT_B:
            down ? TouchRightBtnBBegin() : TouchRightBtnBEnd();
            break;
        case REPLAY_RIGHT_F:
            down ? TouchRightBtnFBegin() : TouchRightBtnFEnd();
            break;
        default:
            break;
    }
}

// Runs ahead of the frame's update: the clock and the recorder move first, and then the recorded
// buttons for this frame are pressed, so that update sees them in the same frame as when they were
// recorded.
void GameScene::OnFrameStart() {
    Replay::AdvanceMatchClock();
    if (m_pRecorder) m_pRecorder->FrameStarts();
    if (!m_pReplayPlayer) return;
    if (s_replayStepping) {
        // This frame is the step: it runs and is drawn, the next one waits.
        s_replayStepping = false;
        eng::Director::getInstance()->stopAnimation();
        eng::Director::getInstance()->redrawWhileStopped();
    }
    // Goes straight to RouteButton, since PersonButton refuses every press while a replay is
    // played.
    for (const auto& [button, down] : m_pReplayPlayer->FrameStarts()) RouteButton(button, down);
    // Given the count before it is raised, so the first frame is number 0.
    if (m_pClipMaker) m_pClipMaker->FrameStarts(m_nReplayFrames);
    ++m_nReplayFrames;
    // A recording that stops before its match does (cut by another version's rules): ten seconds
    // more, then the run ends.
    if (m_pReplayPlayer->Ended() && ++m_nReplayOverrun == 600) {
        // The overrun counter grows only in frames after the recording has ended, and the test for
        // exactly 600 lets this branch run once.
        std::fprintf(stderr, "bootbrawl: the replay's recording ended before its match did\n");
        eng::requestQuit(Replay::kExitDiffers);
    }
}

// Left is always red and right always blue. A single button's release goes straight to the team,
// whatever the match state is.
void GameScene::TouchLeftBtnBegin() { PressSingleButton(TEAM_RED); }
void GameScene::TouchRightBtnBegin() { PressSingleButton(TEAM_BLUE); }
void GameScene::TouchLeftBtnBBegin() { PressTwoButton(TEAM_RED, ROLE_TYPE_BACK); }
void GameScene::TouchLeftBtnFBegin() { PressTwoButton(TEAM_RED, ROLE_TYPE_FRONT); }
void GameScene::TouchRightBtnBBegin() { PressTwoButton(TEAM_BLUE, ROLE_TYPE_BACK); }
void GameScene::TouchRightBtnFBegin() { PressTwoButton(TEAM_BLUE, ROLE_TYPE_FRONT); }
void GameScene::TouchLeftBtnEnd() { TouchEnd(TEAM_RED); }
void GameScene::TouchRightBtnEnd() { TouchEnd(TEAM_BLUE); }
void GameScene::TouchLeftBtnBEnd() { ReleaseTwoButton(TEAM_RED, ROLE_TYPE_BACK); }
void GameScene::TouchLeftBtnFEnd() { ReleaseTwoButton(TEAM_RED, ROLE_TYPE_FRONT); }
void GameScene::TouchRightBtnBEnd() { ReleaseTwoButton(TEAM_BLUE, ROLE_TYPE_BACK); }
void GameScene::TouchRightBtnFEnd() { ReleaseTwoButton(TEAM_BLUE, ROLE_TYPE_FRONT); }

// --- teams -------------------------------------------------------------------------------------------

TeamControll* GameScene::FindTeam(TEAM_TYPE team) const {
    auto it = m_mapTeam.find(team);
    return it == m_mapTeam.end() ? nullptr : it->second.get();
}

// This and the five calls below do nothing when the team is not there, for example before InitTeam
// or after RemoveTeam.
void GameScene::TouchBegin(TEAM_TYPE team) {
    if (TeamControll* t = FindTeam(team)) t->TouchBegin();
}
void GameScene::TouchEnd(TEAM_TYPE team) {
    if (TeamControll* t = FindTeam(team)) t->TouchEnd();
}
void GameScene::TouchBeginB(TEAM_TYPE team) {
    if (TeamControll* t = FindTeam(team)) t->TouchBeginB();
}
void GameScene::TouchBeginF(TEAM_TYPE team) {
    if (TeamControll* t = FindTeam(team)) t->TouchBeginF();
}
void GameScene::TouchEndB(TEAM_TYPE team) {
    if (TeamControll* t = FindTeam(team)) t->TouchEndB();
}
void GameScene::TouchEndF(TEAM_TYPE team) {
    if (TeamControll* t = FindTeam(team)) t->TouchEndF();
}

void GameScene::InitTeam() {
    // The draw includes both ends, so 41 of 101 values (0 to 40) give 1, a chance of about 41
    // percent.
    int doubleLeg = RandomInt(0, 100) <= 40 ? 1 : 0;  // both teams share the draw
    int haveHead = 1;
    bool challenge = GameMode == GAME_MODE_CHALLENGE;
    // The first call builds the two controllers; later calls keep them and only reset their data
    // and figures, so pointers to them stay valid.
    if (m_mapTeam.empty()) {
        if (std::unique_ptr<TeamControll> red{TeamControllRed::Create(this, haveHead, doubleLeg)})
            m_mapTeam[TEAM_RED] = std::move(red);
        // Only the person's (blue) players can lose their heads.
        if (challenge) haveHead = ChallengeHasHeads() ? 1 : 0;
        if (std::unique_ptr<TeamControll> blue{TeamControllBlue::Create(this, haveHead, doubleLeg)})
            m_mapTeam[TEAM_BLUE] = std::move(blue);
        return;
    }
    if (TeamControll* red = FindTeam(TEAM_RED)) {
        red->ResetData(haveHead, doubleLeg);
        red->ResetRole();
    }
    // Worked out only after red has been reset, so that red always gets its heads.
    if (challenge) haveHead = ChallengeHasHeads() ? 1 : 0;
    if (TeamControll* blue = FindTeam(TEAM_BLUE)) {
        blue->ResetData(haveHead, doubleLeg);
        blue->ResetRole();
    }
}

// The person's players keep their heads unless the challenge being played takes them.
bool GameScene::ChallengeHasHeads() {
    const ChallengeDataOnce* challenge = GetChallengeData();
    return !challenge || challenge->limit.hasHead;
}

void GameScene::RemoveTeam() {
    // Out of the map first, so that nothing finds a controller while its figures go; red first.
    auto teams = std::move(m_mapTeam);
    // A moved-from map need not be empty, so it is cleared to make sure that FindTeam gives null
    // from here on.
    m_mapTeam.clear();
    // Resetting one by one in key order fixes the order of destruction, which the map's own
    // destructor would not promise.
    for (auto& entry : teams) entry.second.reset();
}

// The map is a copy but its pointers are borrowed: the controllers still belong to this scene and
// are gone after RemoveTeam.
std::map<TEAM_TYPE, TeamControll*> GameScene::getMapTeam() const {
    std::map<TEAM_TYPE, TeamControll*> teams;
    for (const auto& [team, controller] : m_mapTeam) teams[team] = controller.get();
    return teams;
}

void GameScene::InitAI() {
    // Later calls only reset the opponents. They also stop short of the demo branch, so its timers
    // are not set up a second time.
    if (m_pAI) {
        m_pAI->resetState();
        if (m_pAIRight) m_pAIRight->resetState();
        return;
    }
    AIManager* manager = AIManager::getAIManager();
    // A demo match played back is the demo again, at its levels.
    const bool demo = m_pReplayPlayer ? m_pReplayPlayer->File().demoLevelLeft > 0 : Autoplay::IsOn();
    if (demo) {
        // The demo: the computer plays both sides at the levels asked for, to five goals, in
        // every mode (two-player matches too).
        if (!m_pReplayPlayer) Autoplay::Begin();
        // Without this, IsMatchGoingOn would keep a demo running for ever when the person has
        // chosen endless play.
        isEndless = false;
        AINum left = Autoplay::LevelLeft(), right = Autoplay::LevelRight();
        if (m_pReplayPlayer) {
            left = AINum(m_pReplayPlayer->File().demoLevelLeft - 1);
            right = AINum(m_pReplayPlayer->File().demoLevelRight - 1);
        }
        m_pAI.reset(manager->initNewAI(left, this));
        m_pAIRight.reset(manager->initNewAI(right, this, TEAM_BLUE));
        // The ready presses of the sides people would play, once the match is on screen.
        scheduleOnce(
            [this](float) {
                // Blue is pressed in every mode, red only when it is not the computer's, since
                // onEnter has already marked that side ready. These calls pass by PersonButton and
                // so are not recorded; a playback comes through this branch and makes them itself.
                if (isTwoButton) {
                    TouchRightBtnBBegin();
                    TouchRightBtnFBegin();
                    TouchRightBtnBEnd();
                    TouchRightBtnFEnd();
                    if (!IsComputerOnLeft()) {
                        TouchLeftBtnBBegin();
                        TouchLeftBtnFBegin();
                        TouchLeftBtnBEnd();
                        TouchLeftBtnFEnd();
                    }
                } else {
                    TouchRightBtnBegin();
                    TouchRightBtnEnd();
                    if (!IsComputerOnLeft()) {
                        TouchLeftBtnBegin();
                        TouchLeftBtnEnd();
                    }
                }
            },
            0.5f, "AutoplayReady");
        // The first match's help card: closed after a second, as a person presses GOT IT.
        scheduleOnce(
            [this](float) {
                eng::Node* layout = GetControlLayout();
                if (!layout) return;
                // Walks a copy of the child list, because callBack removes the card from the list
                // while the loop is still running.
                for (eng::Node* child :
                     std::vector<eng::Node*>(layout->getChildren().begin(), layout->getChildren().end()))
                    if (auto* help = dynamic_cast<GameHelp*>(child))
                        help->callBack(help, eng::ui::TouchEventType::ENDED);
            },
            1.0f, "AutoplayHelp");
        return;
    }
    if (GameMode != GAME_MODE_ONE_PLAYER && GameMode != GAME_MODE_TOURNAMENT &&
        GameMode != GAME_MODE_CHALLENGE)
        return;  // two people, no computer
    if (GameMode == GAME_MODE_ONE_PLAYER) {
        m_pAI.reset(manager->initNewAI(AI_NUM_1, this));
        return;
    }
    int level = AI_NUM_1;
    if (GameMode == GAME_MODE_TOURNAMENT)
        level = TournamentManager::getTournamentMananger()->getTournamentGameDataOne().aiNum;
    else if (const ChallengeDataOnce* challenge = GetChallengeData())
        level = challenge->limit.aiNum;
    // The stored level is one below the number in the name: 0 gives AI_NUM_1, 1 gives AI_NUM_2 and
    // 2 gives AI_NUM_3. With any other level but 3, m_pAI stays null and update skips it.
    switch (level) {
        case 0:
        case 3:  // the default tournament record plays as the weakest
            m_pAI.reset(manager->initNewAI(AI_NUM_1, this));
            break;
        case 1:
            m_pAI.reset(manager->initNewAI(AI_NUM_2, this));
            break;
        case 2:
            m_pAI.reset(manager->initNewAI(AI_NUM_3, this));
            break;
        default:
            break;  // no such level: no opponent
    }
}

// Called every half second by the schedule set in onEnter.
void GameScene::addGDPR(float) { MySdkTool::getMySdkTool()->addGDPR(); }
