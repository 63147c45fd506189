#include "View/AddGold.h"

#include "View/ScreenKit.h"
#include "engine/Engine.h"

bool AddGold::init() {
    if (!eng::Layer::init()) return false;
    // Its whole life is one sequence: built and hidden, shown, risen, then gone. The fade is cut
    // short by the removal in the same step, as it always was: the rise carries the message.
    runAction(eng::Sequence::create(
        eng::CallFunc::create([this] { build(); }), eng::DelayTime::create(0.1f), eng::Show::create(),
        eng::MoveTo::create(0.5f, eng::Vec2(0, 100)), eng::DelayTime::create(0.4f),
        eng::Spawn::create(eng::FadeOut::create(0.4f), eng::RemoveSelf::create())));
    return true;
}

void AddGold::build() {
    m_pLayout = screen::LoadLayout("csb/AddGold.csb");
    if (m_pLayout) addChild(m_pLayout);
    setVisible(false);
    setMessageString(m_strMessage);
}

void AddGold::setMessageString(std::string message) {
    m_strMessage = std::move(message);
    if (auto* text = dynamic_cast<eng::ui::Text*>(screen::find(m_pLayout, {TAG_PANEL, TAG_TEXT})))
        text->setString(m_strMessage);
}
