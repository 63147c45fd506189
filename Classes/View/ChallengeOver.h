#pragma once
// The result panel of a challenge: each requirement judged against the match's counts (a broken
// one in red), success or failure, the result recorded in the challenge progress, and OK, which
// hands over to the result layer once the coin reward layer has put it up.
#include "View/ScreenKit.h"
#include "engine/Engine.h"

class ChallengeOver : public ScreenLayer<ChallengeOver> {
  public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Judges the rows and records the result (see setChallengeEnd).
    void setData(int outOfBounds, int opponentGoals, float timeLeft, bool won);
    // Records a judged result of the current challenge: won, it waits for its award to be claimed
    // (or, claimed before, is just over); lost, the fee is gone and the card is open again. The
    // main menu calls it too, for a challenge left without a result. A result is recorded once per
    // paid entry: the match records it the moment it is decided, and this screen's own judging
    // later finds it done.
    static void setChallengeEnd(bool success);
    // Whether a match with these counts passes every requirement of the current challenge.
    static bool isPassed(int outOfBounds, int opponentGoals, float timeLeft, bool won);

    bool getisAllPassed() const { return m_bAllPassed; }
    void callBackOK();

  private:
    // Whether a value keeps a rule of (max, min); -1 leaves a side open, both -1 is no rule.
    static bool rowPassed(int max, int min, int value);
    // Judges one row against (max, min) and shows it; false when the rule is broken.
    bool judgeRow(int row, int max, int min, int value, const std::string& line);
    void showRow(int row, const std::string& line, bool passed);
    void handOver(float dt);

    int m_nOutOfBounds = 0;
    int m_nOpponentGoals = 0;
    float m_fTimeLeft = 0;
    bool m_bWon = false;
    bool m_bAllPassed = true;
    bool m_bClosed = false;  // the closing frames have played: the result layer may take over
};
