/*
 * Pays out coins and plays the show for it: a group of nodes flies to its goal while an image
 * plays its frames, then a label counts up to the new balance. goldMove stores the parameters and
 * move books the coins and starts both animations. The image's last frame, not the end of the
 * flight, leads to frameEventGetCoin, which schedules the frameEventAddCoin steps. One shared
 * object holds the state, so a new call replaces the running one, and screenGone must be told when
 * a screen holding the nodes goes away.
 */
#include "View/GoldMove.h"

#include <algorithm>
#include <vector>

#include "Constants.h"
#include "Singletons.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "engine/Engine.h"

namespace {
GoldMove* s_goldMove = nullptr;  // owned; deleted by destroyGoldMove
}

GoldMove* GoldMove::getGoldMove() {
    if (!s_goldMove) {
        s_goldMove = new GoldMove();
        // Registered with each creation, so an object made again after destroyGoldMove is also
        // cleaned up.
        Singletons::Made(destroyGoldMove);
    }
    return s_goldMove;
}

void GoldMove::destroyGoldMove() {
    delete s_goldMove;
    s_goldMove = nullptr;
}

void GoldMove::screenGone(const eng::Node* screen) {
    GoldMove* move = s_goldMove;
    if (!move || !screen) return;
    // Walks up the parents, and the screen itself counts as a match. A null node gives false.
    auto under = [screen](const eng::Node* node) {
        for (; node; node = node->getParent())
            if (node == screen) return true;
        return false;
    };
    if (!under(move->m_pGroup) && !under(move->m_pImage) && !under(move->m_pCounter)) return;
    // Zero steps turn count-up calls still to come into no-ops. The coins are not affected, since
    // move has already stored them.
    move->m_nSteps = 0;
    move->m_pGroup.reset();
    move->m_pImage.reset();
    move->m_pCounter.reset();
}

void GoldMove::goldMove(eng::Node* group, eng::Node* image, eng::ui::Text* counter, eng::Vec2 start,
                        eng::Vec2 end, float delay, float moveTime, int amount,
                        const std::string& timelineFile, int steps, int firstFrame, int lastFrame) {
    m_nSteps = steps;
    m_nStepCounter = 0;
    m_nAmount = amount;
    m_pGroup = group;
    m_pImage = image;
    m_pCounter = counter;
    m_strTimelineFile = timelineFile;
    m_nFirstFrame = firstFrame;
    m_nLastFrame = lastFrame;
    m_Start = start;
    m_End = end;
    m_fDelay = delay;
    m_fMoveTime = moveTime;
    move();
}

void GoldMove::move() {
    auto* user = UserFileData::GetInstance();
    // Kept as the base of the count-up. The full amount is stored before anything is played, so an
    // interrupted animation costs no coins.
    m_nBalanceBefore = user->GetIntForKey(KEY_GOLD_NUM, 0);
    user->SetIntForKey(KEY_GOLD_NUM, m_nBalanceBefore + m_nAmount);
    eng::log("coin flight: +%d (balance %d)", m_nAmount, m_nBalanceBefore + m_nAmount);

    if (!m_pImage) {
        frameEventGetCoin();  // nothing to play: count up at once
    } else {
        m_pImage->stopAllActions();
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(m_strTimelineFile)) {
            m_pImage->runAction(timeline);
            timeline->gotoFrameAndPlay(m_nFirstFrame, m_nLastFrame, false);
            timeline->setLastFrameCallFunc([timeline] {
                // Cleared first so that it fires once. The closure may be gone after that, so the
                // next call goes through the singleton and uses nothing captured.
                timeline->clearLastFrameCallFunc();
                GoldMove::getGoldMove()->frameEventGetCoin();
            });
        } else {
            frameEventGetCoin();  // no frames to wait for: count up at once
        }
    }
    if (m_pGroup) {
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        // Positions are given in percent of the visible size: (50, 25) on 800 by 600 becomes (400,
        // 150).
        auto at = [&](eng::Vec2 percent) {
            return eng::Vec2(percent.x * visible.width / 100, percent.y * visible.height / 100);
        };
        m_pGroup->setVisible(true);
        m_pGroup->setPosition(at(m_Start));
        m_pGroup->runAction(
            eng::Sequence::create(eng::DelayTime::create(m_fDelay),
                                  eng::EaseBackIn::create(eng::MoveTo::create(m_fMoveTime, at(m_End)))));
    }
}

void GoldMove::frameEventGetCoin() {
    // Never more steps than coins, so each step adds at least one. An amount of 0 or less ends
    // below with the label unchanged.
    m_nSteps = std::min(MAX_STEPS, m_nAmount);
    m_nStepCounter = 0;
    // The count-up runs on the flying group (or, without one, on the counter itself).
    eng::Node* runner = m_pGroup ? m_pGroup.get() : static_cast<eng::Node*>(m_pCounter.get());
    if (m_nSteps <= 0 || !runner) return;
    std::vector<eng::FiniteTimeAction*> actions;
    for (int i = 0; i < m_nSteps; ++i) {
        actions.push_back(eng::CallFunc::create([] { GoldMove::getGoldMove()->frameEventAddCoin(); }));
        // The pauses add up to one second whatever the number of steps.
        actions.push_back(eng::DelayTime::create(1.0f / m_nSteps));
    }
    runner->runAction(eng::Sequence::create(actions));
}

void GoldMove::frameEventAddCoin() {
    if (m_nSteps <= 0) return;  // a new animation replaced this one mid-count
    ++m_nStepCounter;
    // The integer division drops a remainder, which the last step makes up. With 50 coins before,
    // 25 added and 10 steps, the label shows 52, 54 and so on to 68, then 75.
    int shown = m_nStepCounter < m_nSteps ? m_nBalanceBefore + (m_nAmount / m_nSteps) * m_nStepCounter
                                          : m_nBalanceBefore + m_nAmount;
    if (m_pCounter) m_pCounter->setString(std::to_string(shown));
    SoundManager::getSoundManager()->playEffect(SOUND_COIN);
}
