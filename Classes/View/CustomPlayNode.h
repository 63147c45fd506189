#pragma once
// The root of the in-match control layout ("csb/gameplay.csb"): it hands the layout's buttons
// their handlers by callback name. The player buttons reach the match scene's button entry
// points; a release and a cancelled touch (a finger sliding off) both end the press, so no
// figure stays held. The pause button opens the pause overlay, the back button leaves the match.
#include <memory>
#include <string>
#include <vector>

#include "View/ScreenKit.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

class GameScene;

class CustomPlayNode : public CustomLayoutRoot<CustomPlayNode> {
  public:
    static const std::vector<Entry>& handlerTable();

    void OnLeftBtnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnRightBtnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnLeftBtnTouchB(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnLeftBtnTouchF(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnRightBtnTouchB(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnRightBtnTouchF(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnTouchWait(eng::Ref* sender, eng::ui::TouchEventType type);     // pause
    void OnBackBtnTouch(eng::Ref* sender, eng::ui::TouchEventType type);  // back to the menu, if confirmed
    // Pauses the running match and asks whether to leave it for the menu (in a cup or a challenge
    // it counts as lost); leaves on yes. The home buttons of the match and of the pause overlay.
    static void AskToLeaveMatch();

    // The match scene this layout drives: the child with tag 1 of the layout's parent when it is
    // one, else null (not owned). Before the layout joins the scene, and on any other screen,
    // the player buttons therefore do nothing.
    GameScene* FindGameScene() const;

    // Desktop keys press this layout's buttons through the touch path: A (and S) the left side's
    // button(s), L (and K) the right side's, P the pause button (Escape finds the back button as
    // on every screen). Bound when the match scene has loaded the layout, unbound when it is left.
    // Each bound button (and the back button) shows its key as a small keycap while the keyboard
    // or a gamepad is the input used last (the pad's names with a pad), none after a touch.
    void BindMatchKeys(bool twoButton, bool computerOnLeft);
    static void UnbindMatchKeys();

  private:
    friend CustomLayoutRoot;
    CustomPlayNode() = default;
    void AddKeyHint(eng::ui::Widget* button, eng::KeyCode key);
    void RefreshKeyHints();
    struct KeyHint {
        std::weak_ptr<eng::ui::Widget*> button;
        eng::KeyCode key;
        eng::ui::Text* label;  // in the keycap, a child of the button
        eng::ui::Panel* face;  // likewise
        int kind;              // the input kind the label was made for (-1: none yet)
    };
    std::vector<KeyHint> m_vecKeyHints;
    void PlayerButton(eng::ui::TouchEventType type, uint8_t button);  // a ReplayButton
};

// Builds CustomPlayNode for the layout loader; registered as "CustomPlayNodeReader".
using CustomPlayNodeReader = CustomNodeReader<CustomPlayNode>;
