#pragma once
// The settings screen ("csb/seting.csb"): music, sound effects, endless play and two buttons per
// side, each switched on and off at once and kept across launches; a feedback e-mail, the privacy
// page, and the way back to the menu.
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

namespace eng {
class Timeline;
}

class GameSetLayer : public ScreenLayer<GameSetLayer> {
  public:
    // The option buttons: a node of the layout root each, whose child 1 is the button.
    enum SET_NODE_TAG {
        SET_NODE_SOUND = 7,
        SET_NODE_MUSIC = 8,
        SET_NODE_TWO_BUTTON = 10,
        SET_NODE_ENDLESS = 11
    };
    static constexpr int TAG_OPTION_BUTTON = 1, TAG_HIDDEN = 34, TAG_PRIVACY_BAR = 40, TAG_PRIVACY_SLOT = 41,
                         TAG_BACK = 12, TAG_EMAIL = 13, TAG_PRIVACY = 42;
    static constexpr int FRAME_SHOWN = 50, FRAME_EXIT_END = 75;

    static eng::Scene* CreateScene();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool getisEndless() const { return isEndless; }
    void setisEndless(bool on) { isEndless = on; }
    bool getisTwoButton() const { return isTwoButton; }
    void setisTwoButton(bool on) { isTwoButton = on; }

    // The option's button gets the pictures of the option's present state.
    void SetButtonImg(SET_NODE_TAG tag);
    bool ChangeEndless();    // flips, stores "Endless", returns the new value
    bool ChangeTwoButton();  // flips, stores "TwoButton", returns the new value
    // Back to the menu after the closing frames (without a timeline nothing happens). Once begun,
    // every button of the screen is done.
    void PreExit();
    void addGDPR(float dt);
    void callBackPrivacy(eng::Ref* sender, eng::ui::TouchEventType type);

  private:
    friend ScreenLayer;
    GameSetLayer();
    ~GameSetLayer() override;
    bool isEndless = false;
    bool isTwoButton = false;
};

// The settings layout's root: the buttons' callback names mapped to their handlers.
class CustomSetNode : public CustomLayoutRoot<CustomSetNode> {
  public:
    static const std::vector<Entry>& handlerTable();
    // Flips the option on the settings layer of the running scene (its child with tag 1) and
    // refreshes its button; returns the new state (false for other tags or without the layer).
    static bool ChangeSet(GameSetLayer::SET_NODE_TAG tag);

    void OnBackTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnMusicTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnSoundTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnendlessTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnTwoButtonTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnEmailTouch(eng::Ref* sender, eng::ui::TouchEventType type);

  private:
    // The settings layer of the running scene when the touch ended and it is not leaving.
    static GameSetLayer* Acting(eng::ui::TouchEventType type);
};
using CustomSetNodeReader = CustomNodeReader<CustomSetNode>;
