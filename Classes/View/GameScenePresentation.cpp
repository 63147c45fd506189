// What the match shows besides the play itself: bobbing arrows over the buttons still to press and
// check marks over the pressed ones, the team labels of the ready phase, the score, the goal banner
// and the marker at the top edge while the ball is above the screen.
#include <cstdio>

#include "MatchResult.h"
#include "ShopSys.h"
#include "SoundManager.h"
#include "TeamColours.h"
#include "View/GameScene.h"
#include "VisibleRect.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace {
// Labels and the ball marker share this height; the winner's moment further down sits well above
// both, at 149 and 150.
constexpr int kLabelZ = 102;
constexpr int kBallTipZ = 102;
constexpr float kBobSeconds = 0.5f;
constexpr float kBobHeight = 10;
constexpr float kCheckClearDelay = 0.5f;
constexpr int kBannerLastFrame = 70;
constexpr float kBannerSpeed = 2.0f;
constexpr int kPlateZ = -1;  // a button's coloured disc is drawn under its ring and icon

// Up by 10 points in half a second and back, for ever.
eng::Action* bob() {
    auto* up = eng::MoveBy::create(kBobSeconds, eng::Vec2(0, kBobHeight));
    // MoveBy is relative, and the reversed move takes back exactly what the first one added. Each
    // round therefore ends where it began, and the node keeps the position its caller gave it.
    return eng::RepeatForever::create(eng::Sequence::create(up, up->reverse()));
}

// Null when the image yields no texture. Callers test for that and go without the picture.
eng::Sprite* spriteOfImage(const char* image) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage(image);
    return texture ? eng::Sprite::createWithTexture(texture) : nullptr;
}

eng::Color3B sideColour(TEAM_TYPE side) {
    // The colour comes packed as 0xRRGGBB. Each cast to uint8_t keeps the lowest eight bits after
    // the shift, so 0xFF8000 becomes 255, 128, 0.
    const uint32_t rgb = TeamColours::OfSide(side);
    return eng::Color3B(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

std::string twoDigits(int n) {
    char text[16];
    // The width is a minimum, not a limit: 7 gives "07" and 123 gives "123". Sixteen characters
    // hold any 32-bit int with its sign and terminator.
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}
}  // namespace

// --- ready phase ---------------------------------------------------------------------------------

void GameScene::Ready() {
    RunBtnReadyAction();
    RunNpcPlayerTextAction();
}

// Every thumb button sits on a disc in its side's colour, and the score digits and the plate's
// stripes under them wear the same colours, so a person finds their team at a glance.
void GameScene::PaintTeamColours() {
    struct Side {
        TEAM_TYPE team;
        std::initializer_list<int> buttons;
        int score;
        const char* stripe;
    };
    for (const Side& side :
         {Side{
              TEAM_RED, {TAG_LEFT_BTN, TAG_LEFT_BTN_B, TAG_LEFT_BTN_F}, TAG_SCORE_RED, MATCH_SCORE_SIDE_LEFT},
          Side{TEAM_BLUE,
               {TAG_RIGHT_BTN, TAG_RIGHT_BTN_B, TAG_RIGHT_BTN_F, TAG_SOLO_BTN_B, TAG_SOLO_BTN_F},
               TAG_SCORE_BLUE,
               MATCH_SCORE_SIDE_RIGHT}}) {
        const eng::Color3B colour = sideColour(side.team);
        for (int tag : side.buttons) {
            eng::Node* button = FindLayoutWidget(tag);
            // A button missing from the layout is passed over, and the plate's tag shows that a
            // button already has its disc, so no second one is stacked on it.
            if (!button || button->getChildByTag(TAG_BTN_PLATE)) continue;
            eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName(MATCH_THUMB_PLATE);
            if (!plate) continue;
            const eng::Size& size = button->getContentSize();
            // One factor taken from the widths scales both axes, which keeps the disc's
            // proportions: a 60-point disc on a 120-point button is scaled by 2. The test avoids
            // dividing by a zero width.
            if (plate->getContentSize().width > 0)
                plate->setScale(size.width / plate->getContentSize().width);
            plate->setPosition(size.width / 2, size.height / 2);
            plate->setColor(colour);
            button->addChild(plate, kPlateZ, TAG_BTN_PLATE);
        }
        if (eng::Node* score = FindLayoutWidget(side.score)) score->setColor(colour);
        eng::Node* scorePlate = FindLayoutWidget(TAG_SCORE_PLATE);
        // Without the score plate only this side's stripe is dropped; its buttons and digits are
        // already coloured by now.
        if (!scorePlate) continue;
        eng::Sprite* stripe = eng::Sprite::createWithSpriteFrameName(side.stripe);
        if (!stripe) continue;
        const eng::Size& size = scorePlate->getContentSize();
        stripe->setPosition(size.width / 2, size.height / 2);
        stripe->setColor(colour);
        scorePlate->addChild(stripe);
    }
}

void GameScene::RunBtnReadyAction() {
    // Hidden buttons get arrows too; they stay invisible with their button.
    for (int tag : {TAG_RIGHT_BTN, TAG_LEFT_BTN, TAG_LEFT_BTN_B, TAG_LEFT_BTN_F, TAG_RIGHT_BTN_B,
                    TAG_RIGHT_BTN_F, TAG_SOLO_BTN_B, TAG_SOLO_BTN_F}) {
        eng::Node* button = FindLayoutWidget(tag);
        if (!button) continue;
        eng::Sprite* arrow = spriteOfImage(MARKER_ARROW);
        if (!arrow) continue;
        const eng::Size& size = button->getContentSize();
        // The arrow's lower edge rests at two fifths of the button's height, since a sprite is
        // placed by its centre. On a button 100 high, an arrow 40 high is centred at 60 and covers
        // 40 to 80 before it starts to bob.
        arrow->setPosition(size.width / 2, size.height * 2 / 5 + arrow->getContentSize().height / 2);
        // RunBtnOkAction finds the arrow by this tag when the button is pressed.
        button->addChild(arrow, 0, TAG_BTN_ARROW);
        arrow->runAction(bob());
    }
}

void GameScene::RunNpcPlayerTextAction() {
    // The right label stands for the pair: while it is there, a repeated call adds nothing.
    if (getChildByTag(TAG_RIGHT_LABEL)) return;
    struct Label {
        const char* frame;
        int tag;
        float x;
    };
    const char* left = GameMode == GAME_MODE_TWO_PLAYER ? TEXTTIP_2P : TEXTTIP_NPC;
    // Both labels stand 310 points in from their own side, so the right one follows the screen's
    // width: with the right edge at 1280 it lands at 970.
    for (Label l : {Label{left, TAG_LEFT_LABEL, 310},
                    Label{TEXTTIP_1P, TAG_RIGHT_LABEL, VisibleRect::right().x - 310}}) {
        eng::Sprite* label = eng::Sprite::createWithSpriteFrameName(l.frame);
        if (!label) {
            eng::log("GameScene: no text-tip frame %s", l.frame);
            continue;
        }
        label->setColor(sideColour(l.tag == TAG_LEFT_LABEL ? TEAM_RED : TEAM_BLUE));
        label->setScale(1.5f);
        label->setPosition(l.x, 380);
        addChild(label, kLabelZ, l.tag);
        label->runAction(bob());
    }
}

// The ready flags are only read here, so the caller has to set the pressed side's flag first. The
// mark is placed before the flags are tested, so the last button pressed gets its check mark too.
// The labels go at once, while the marks stay for another half second to be seen.
void GameScene::CheckReadyOK(TAG_PLAYSCENE tag) {
    RunBtnOkAction(tag);
    if (isLeftReady && isRightReady) {
        scheduleOnce([this](float) { RemoveOkActionSingleButton(); }, kCheckClearDelay, "RemoveOkSingle");
        RemovePlayerTextAction();
    }
    // With two buttons a side, all four flags are needed; three pressed buttons leave the labels
    // and marks in place.
    if (isLeftBReady && isLeftFReady && isRightBReady && isRightFReady) {
        scheduleOnce([this](float) { RemoveOkActionTwoButton(); }, kCheckClearDelay, "RemoveOkTwo");
        RemovePlayerTextAction();
    }
}

void GameScene::RunBtnOkAction(TAG_PLAYSCENE tag) {
    eng::Node* button = FindLayoutWidget(tag);
    if (!button) return;
    // The arrow goes before the test for an existing mark, so a pressed button loses its arrow
    // even when no new mark is added.
    button->removeChildByTag(TAG_BTN_ARROW, true);
    if (button->getChildByTag(TAG_BTN_CHECK)) return;  // pressed twice: one mark
    eng::Sprite* check = spriteOfImage(MARKER_CHECK);
    if (!check) return;
    const eng::Size& size = button->getContentSize();
    // Same rule as the arrow's, a little lower: on a button 100 high, a mark 40 high is centred at
    // 55 and covers 35 to 75.
    check->setPosition(size.width / 2, size.height * 0.35f + check->getContentSize().height / 2);
    button->addChild(check, 0, TAG_BTN_CHECK);
}

void GameScene::RemoveOkActionSingleButton() {
    for (int tag : {TAG_LEFT_BTN, TAG_RIGHT_BTN})
        if (eng::Node* button = FindLayoutWidget(tag)) button->removeChildByTag(TAG_BTN_CHECK, true);
}

void GameScene::RemoveOkActionTwoButton() {
    for (int tag :
         {TAG_LEFT_BTN_B, TAG_LEFT_BTN_F, TAG_RIGHT_BTN_B, TAG_RIGHT_BTN_F, TAG_SOLO_BTN_B, TAG_SOLO_BTN_F})
        if (eng::Node* button = FindLayoutWidget(tag)) button->removeChildByTag(TAG_BTN_CHECK, true);
}

// Once the right label is gone, RunNpcPlayerTextAction can put up a new pair.
void GameScene::RemovePlayerTextAction() {
    removeChildByTag(TAG_LEFT_LABEL, true);
    removeChildByTag(TAG_RIGHT_LABEL, true);
}

// --- during play -----------------------------------------------------------------------------------

void GameScene::RunGoalTextAction(TEAM_TYPE team) {
    // The banner is optional in the layout, and without a scoring team there is nothing to
    // announce.
    if (team == TEAM_NONE || !m_pGoalBanner) return;
    m_pGoalBanner->loadTexture(team == TEAM_RED ? GOAL_BANNER_RED : GOAL_BANNER_BLUE,
                               eng::ui::TextureResType::PLIST);
    m_pGoalBanner->setColor(sideColour(team));
    // It stays visible after its animation ends; ReadyNextBall or HoldOnTheWinner hides it.
    m_pGoalBanner->setVisible(true);
    if (m_pLayoutTimeline) {
        m_pLayoutTimeline->gotoFrameAndPlay(0, kBannerLastFrame, false);
        m_pLayoutTimeline->setTimeSpeed(kBannerSpeed);
    }
}

void GameScene::UpdateShowScore() {
    // The cast gives null both for a missing widget and for one of another type, so either is
    // skipped. The scores are read as they stand: CheckBallGoal raises them before it calls this.
    if (auto* red = dynamic_cast<eng::ui::TextBMFont*>(FindLayoutWidget(TAG_SCORE_RED)))
        red->setString(twoDigits(ScoreRed));
    if (auto* blue = dynamic_cast<eng::ui::TextBMFont*>(FindLayoutWidget(TAG_SCORE_BLUE)))
        blue->setString(twoDigits(ScoreBlue));
}

void GameScene::CheckBallPositionTip(float dt) {
    auto removeTip = [this] {
        if (!m_pBallTip) return;
        m_pBallTip->removeFromParentAndCleanup(true);
        // The pointer doubles as the "marker is showing" flag. Clearing it keeps later checks off
        // the removed sprite and lets the next high ball create a new one.
        m_pBallTip = nullptr;
    };
    // This comes before the interval test, so the marker disappears in the same call in which the
    // ball is found gone.
    if (!BodyBall) {
        removeTip();
        return;
    }
    m_fBallTipElapsed += dt;
    if (m_fBallTipElapsed <= m_fBallTipInterval) return;
    m_fBallTipElapsed = 0;

    const b2Vec2& ball = BodyBall->GetPosition();
    const float top = VisibleRect::top().y;
    // The body's position is in physics units and PTM_RATIO turns it into points. The ball's
    // centre decides, and a centre exactly on the top edge still counts as on screen.
    if (ball.y * PTM_RATIO <= top) {
        removeTip();
        return;
    }
    // One sprite serves the whole flight and is only moved on later checks. If its image fails to
    // load, the next check tries again.
    if (!m_pBallTip) {
        m_pBallTip = spriteOfImage(MARKER_BALL_UP);
        if (!m_pBallTip) return;
        addChild(m_pBallTip, kBallTipZ);
    }
    // The marker follows the ball sideways but hangs at a fixed height: one 40 points high has its
    // centre 40 below the top edge.
    m_pBallTip->setPosition(ball.x * PTM_RATIO, top - m_pBallTip->getContentSize().height);
}

// --- the winner's moment -------------------------------------------------------------------------

namespace {
constexpr int kWinMomentZ = 150, kConfettiCount = 28;
// The confetti falls for 2.4 s, just inside the 2.5 s that HoldOnTheWinner waits before it ends
// the match.
constexpr float kWinTitleSize = 96, kWinTitleY = 130, kConfettiFall = 2.4f;
const eng::Color4B kWinInk(20, 28, 60, 255);
}  // namespace

// Who won in the person's terms over the frozen pitch, in the winner's colour, a cheer, and
// confetti in the winner's colour, white and gold. The score stays in its place at the top. Every
// piece moves by a fixed rule: the moment draws nothing at random.
void GameScene::ShowWinMoment(TEAM_TYPE winner) {
    const eng::Color3B colour = sideColour(winner);
    const std::string words =
        GameMode == GAME_MODE_CHALLENGE ? std::string("FULL TIME!") : MatchResult::Headline(GameMode, winner);
    auto* title = eng::ui::Text::create(words, eng::ui::Text::kDefaultFont, kWinTitleSize);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setTextColor(eng::Color4B(colour.r, colour.g, colour.b, 255));
    title->enableOutline(kWinInk, 8);
    title->setPosition(VisibleRect::center() + eng::Vec2(0, kWinTitleY));
    title->setScale(0.2f);
    // The title grows from a fifth of its size to slightly too large, then settles at full size
    // after 0.37 s in all.
    title->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.15f), eng::ScaleTo::create(0.12f, 1.0f)));
    addChild(title, kWinMomentZ);
    SoundManager::getSoundManager()->playEffect(GOAL_SOUND_FILES[0]);

    const eng::Color3B pieces[3] = {colour, eng::Color3B(255, 255, 255), eng::Color3B(255, 200, 61)};
    const float width = VisibleRect::right().x, top = VisibleRect::top().y;
    for (int i = 0; i < kConfettiCount; ++i) {
        auto* piece = eng::ui::Panel::create();
        piece->setBackGroundColorType(eng::ui::Panel::BackGroundColorType::SOLID);
        piece->setBackGroundColor(pieces[i % 3]);
        // The remainders vary the sizes: widths run through 10, 13, 16 and 19, heights through 16,
        // 13 and 10. Piece 5 is 13 by 10.
        piece->setContentSize({float(10 + i % 4 * 3), float(16 - i % 3 * 3)});
        piece->setAnchorPoint({0.5f, 0.5f});
        // 37 and 28 share no factor, so the 28 pieces take 28 different columns, in a scattered
        // order. Piece 1 gets column 9 and, with the half that centres it, stands at 9.5/28 of the
        // width. A new kConfettiCount that is a multiple of 37 would put every piece in one
        // column.
        const float x = width * float((i * 37) % kConfettiCount + 0.5f) / kConfettiCount;
        piece->setPosition({x, top + 20 + (i * 53) % 140});
        // Drift runs from -80 to 80 points; piece 1 gets (2 - 4) * 20 = -40. Pieces start 20 to
        // 159 points above the top edge, so a fall of top + 200 ends at a height between -180 and
        // -41, below zero for each of them.
        const float drift = float((i * 29) % 9 - 4) * 20, fall = top + 200;
        piece->runAction(eng::Spawn::create(eng::MoveBy::create(kConfettiFall, eng::Vec2(drift, -fall)),
                                            eng::RotateBy::create(kConfettiFall, float(240 + (i % 5) * 90))));
        // One step below the title, so the confetti passes behind the words.
        addChild(piece, kWinMomentZ - 1);
    }
}
