#pragma once
// The tier list: three cards (junior, senior, super) with their fees and prizes. A card takes
// the fee of a new tournament, or resumes the one in progress for free; a locked tier explains
// itself with the NotOpen popup. Made by TournamentManager::createChooseTournament.
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

namespace eng {
class Timeline;
namespace ui {
class Text;
}
}  // namespace eng

class ChooseTournament : public ScreenLayer<ChooseTournament> {
  public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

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

    eng::RefPtr<eng::ui::Text> m_pGoldText;  // the balance, inside the layout
    int m_nChosenTier = -1;
};
