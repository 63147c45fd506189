#pragma once
// The bracket of the tournament in progress. It draws the entrants of a new tournament, plays
// every computer-against-computer game with a random winner, stops at the person's next game
// with a Play button, and once the bracket is decided pays the prize (and opens the next tier).
//
// Panel 1002/2001 holds the slots: position i of tier t is the child 3000 + 10t + i + 1, the flag
// standing on it 1000 more; the cup is 3301 and its glow 3302, the prize labels 3701...
#include <string>

#include "TournamentData.h"
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

namespace eng {
class Timeline;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

class TournamentTeam : public ScreenLayer<TournamentTeam> {
  public:
    static eng::Scene* CreateScene();  // a new scene holding a new bracket (z-order and tag 1000)
    // The bracket of the saved tournament, as the main menu and the result screen resume it: the
    // tier and the person's country from the saved state. A damaged state gives the tier list.
    static eng::Layer* createResumed();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Animates every game that can be played now, one after another on the cup's clock.
    void teamMove();
    // The game of positions k and k + 1 of tier t: the two flags with a VS between them, then the
    // game is decided and the winner goes up (or it waits for the person's Play).
    void moveTeamsToFight(int tier, int k, int k1);
    // Moves `node` from `from` to `to`, first up or down, then across; `spot` bounces on arrival.
    void setMoveAction(const eng::Vec2& from, const eng::Vec2& to, eng::Node* node, eng::Node* spot);
    // The person's prize from their place in the bracket; a champion opens the next tier.
    void checkGameAward();
    void showChampion();  // the person won the cup: CHAMPIONS! and a cheer

    int getaward() const { return m_nAward; }
    int getplayerId() const { return m_nPlayerId; }
    int getopponentId() const { return m_nOpponentId; }
    TournamentMode gettier() const { return m_eTier; }

  private:
    void initCallBack();
    void fillBracket();
    void showVersus(int tier, int k);
    void decideGame(int tier, int k);
    void refreshGoldNum();
    void checkBuy(float);
    void callBackBack();
    void callBackPlay();
    void callBackPrize();
    eng::Node* slot(int tier, int position) const;
    eng::Node* icon(int tier, int position) const;
    int finalTier() const;  // the tier that holds the champion

    TournamentMode m_eTier = TOURNAMENT_JUNIOR;
    std::string m_strLayoutFile;
    eng::RefPtr<eng::Node> m_pPanel;  // 1002/2001, inside the layout
    eng::RefPtr<eng::Node> m_pCup;    // 3301 of the panel; runs the game sequence
    eng::RefPtr<eng::ui::Button> m_pPlay;
    eng::RefPtr<eng::ui::Button> m_pPrize;
    eng::RefPtr<eng::ui::Text> m_pGoldText;
    bool m_bEntered = false;
    int m_nPlayerId = -1;
    int m_nOpponentId = -1;
    int m_nAward = 0;
};
