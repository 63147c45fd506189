#pragma once
// Laid over a challenge match when it ends: a short banner, then the scene of the coin reward
// layer under the challenge's result panel (ChallengeOver), given the match's counts.
#include "View/ScreenKit.h"
#include "engine/Engine.h"

class ChallengeEnd : public ScreenLayer<ChallengeEnd> {
  public:
    bool init() override;
    void onEnter() override;

    // The match's counts: balls out of bounds, the computer's goals, the clock left (seconds),
    // and whether the person scored five goals.
    void setData(int outOfBounds, int opponentGoals, float timeLeft, bool won);

  private:
    void showResult();

    int m_nOutOfBounds = 0;
    int m_nOpponentGoals = 0;
    float m_fTimeLeft = 0;
    bool m_bWon = false;
};
