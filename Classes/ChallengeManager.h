#pragma once
// Knows the challenge being viewed or played (its challenge index, the position in the challenge
// table) and hands out copies of its rules, its card and its opponent team. Also makes the
// challenge screens for those that open them.
#include <memory>
#include <vector>

#include "ChallengeData.h"
#include "MyTeam.h"

class ChooseChallenge;
class ChallengeEnd;
namespace eng {
class Scene;
}

class ChallengeManager {
  public:
    static ChallengeManager* getChallengeManager();  // created on first use
    static void destroyChallengeManager();           // the application object's clean-up
    virtual ~ChallengeManager() = default;

    // -1 until a challenge is chosen.
    virtual int getChallengeIndex() const { return m_nChallengeIndex; }
    virtual void setChallengeIndex(int index) { m_nChallengeIndex = index; }
    // Whether the index names a challenge of the table (false for -1 or a damaged saved value).
    bool hasChallenge() const { return GetChallengeTable().has(m_nChallengeIndex); }

    ChooseChallenge* createChooseChallenge();  // autoreleased; null when it cannot be built
    ChallengeEnd* createChallengeEnd();        // autoreleased; null when it cannot be built

    // The match of the challenge at `index` as team selection starts it, entered as if paid (a
    // development aid for --scene, and the demo's next round).
    static eng::Scene* CreatePaidChallengeMatch(int index);

    static bool checkData(const std::vector<int>& list, int value);

    // Copies of the current challenge and its card. Without a current challenge (hasChallenge
    // false) the table is not read: the default record (id -1, no rules) and an empty card.
    ChallengeDataOnce getChallengeDataOnce() const;
    ChallengeEntryFreeDataOnce getChallengeEntryFreeDataOnce() const;
    // The opponent of the current challenge: both players in the award's skin, its country.
    MyTeam getAnotherTeamData() const;
    std::unique_ptr<MyTeam> getAnotherTeamDataPtr() const;

  private:
    ChallengeManager() = default;
    int m_nChallengeIndex = -1;
};

// A challenge as the player knows it, by the title on its card: the challenge "ONE TO ONE".
std::string ChallengeName(int index);
