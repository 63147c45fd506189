#pragma once
// The tier list: three cards (junior, senior, super) with their fees and prizes. A card takes
// the fee of a new tournament, or resumes the one in progress for free; a locked tier explains
// itself with the NotOpen popup. Made by TournamentManager::createChooseTournament.
#include "engine/scene/Scene.h"

namespace eng {
class Timeline;
namespace ui {
class Text;
}
}  // namespace eng

class ChooseTournament : public eng::Layer {
  public:
    static ChooseTournament* create();  // null when the layout does not load
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool getisLeaving() const { return m_bLeaving; }
    int getchosenTier() const { return m_nChosenTier; }

  private:
    void initCallBack();
    void fillCards();
    void callBackBack();
    void callBackTier(int tier);
    void enterTier(int tier, int fee);
    void frameEventLeave();  // the end of the closing frames after a tier was chosen
    void refreshGoldNum();
    void checkBuy(float);

    eng::Node* m_pRoot = nullptr;          // the layout; a child of this layer
    eng::Timeline* m_pTimeline = nullptr;  // runs on m_pRoot
    eng::ui::Text* m_pGoldText = nullptr;  // the balance, inside the layout
    bool m_bLeaving = false;
    int m_nChosenTier = -1;
};
