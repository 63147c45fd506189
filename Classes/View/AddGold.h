#pragma once
// A short floating message ("Get 100 coins") that rises over the screen and goes by itself about a
// second after it was added ("csb/AddGold.csb", its text 1001/2001).
#include <string>

#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

class AddGold : public ScreenLayer<AddGold> {
  public:
    static constexpr int TAG_PANEL = 1001, TAG_TEXT = 2001;
    bool init() override;
    // The text of the message. The layout is built in the popup's first frame; a message set
    // before is kept and shown then.
    void setMessageString(std::string message);
    const std::string& getMessageString() const { return m_strMessage; }

  private:
    friend ScreenLayer;
    AddGold() = default;
    void build();
    std::string m_strMessage;
};
