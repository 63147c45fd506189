#pragma once
// The challenge list: three cards at a time with each challenge's state, award and entry fee.
// Choosing a card takes the fee (unless already paid or won) and opens its detail screen; the
// arrows and swipes page through the list, wrapping at both ends.
#include "View/ScreenKit.h"
#include "engine/Engine.h"

class ChooseChallenge : public ScreenLayer<ChooseChallenge> {
  public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    int getPageStart() const { return m_nPageStart; }

    // Fills the three cards of the current page and sets the arrows.
    void initChallengeList();
    // Takes the fee when one is due and opens the challenge at position p (p >= 5 is ignored).
    void chooseChallenge(int p);
    void callBackLeft();
    void callBackRight();
    void callBackBack();
    void callBackToShop();
    void refreshGoldNum();

  private:
    void fillCard(int slot);
    void checkBuy(float dt);

    int m_nPageStart = 0;
    eng::Vec2 m_touchStart;
};
