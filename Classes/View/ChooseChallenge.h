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
    // Opens the challenge at position p (p >= 5 is ignored); when a fee is due it asks first,
    // with the fee and the balance (or how many coins are missing, and the coin shop).
    void chooseChallenge(int p);
    void callBackLeft();
    void callBackRight();
    void callBackBack();
    void callBackToShop();
    void refreshGoldNum();

  private:
    void enterChallenge(int p);  // paid: on to its detail screen
    void fillCard(int slot);
    void checkBuy(float dt);

    int m_nPageStart = 0;
    eng::Vec2 m_touchStart;
};
