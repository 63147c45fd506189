#pragma once
// The coin animation: credits an amount to the balance at once (so the coins are safe even if the
// animation is cut short), flies a coin from a start point to the coin counter and then counts the
// counter up to the new balance in at most 50 steps over one second. One animation at a time: a
// new call replaces the arguments of a running one.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

class GoldMove {
  public:
    static constexpr int MAX_STEPS = 50;

    static GoldMove* getGoldMove();  // created on first use
    static void destroyGoldMove();   // the application object's clean-up
    // A screen is going: the animation lets go of its nodes when they are that screen's (and
    // stops counting). Nothing happens when no animation was ever made.
    static void screenGone(const eng::Node* screen);

    // `start` and `end` in percent of the visible area; `steps` is kept for callers but the
    // count-up always takes min(50, amount) steps.
    void goldMove(eng::Node* group, eng::Node* image, eng::ui::Text* counter, eng::Vec2 start, eng::Vec2 end,
                  float delay, float moveTime, int amount, const std::string& timelineFile, int steps,
                  int firstFrame, int lastFrame);
    void move();
    void frameEventGetCoin();
    void frameEventAddCoin();

    int getBalanceBefore() const { return m_nBalanceBefore; }
    int getAmount() const { return m_nAmount; }
    int getSteps() const { return m_nSteps; }

  private:
    GoldMove() = default;
    int m_nSteps = 0;
    int m_nStepCounter = 0;
    int m_nBalanceBefore = 0;
    int m_nAmount = 0;
    // The nodes of the screen that asked, held until the next animation or until their screen
    // goes (screenGone): never a pointer into a freed node.
    eng::RefPtr<eng::Node> m_pGroup;
    eng::RefPtr<eng::Node> m_pImage;
    eng::RefPtr<eng::ui::Text> m_pCounter;
    std::string m_strTimelineFile;
    int m_nFirstFrame = 0, m_nLastFrame = 0;
    eng::Vec2 m_Start, m_End;
    float m_fDelay = 0, m_fMoveTime = 0;
};
